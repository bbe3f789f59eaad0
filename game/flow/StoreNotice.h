#pragma once
#include <string>

#include "engine/prefs/PlayerPrefs.h"

namespace tricklet {

// What the player is told, once, in the device's language, when the saved progress could
// not be used as it was: read but left partly out, moved aside for a fresh start (with
// where the old file now is), or not saved at all this run. Empty when all went well.
std::string storeNoticeText(const PrefsOpenReport& report);

}  // namespace tricklet
