#pragma once
#include <filesystem>

#include "engine/settings/Settings.h"

namespace tricklet {

// Puts the browser's services in place: the desktop's house ads, attribution log, review
// service and remote settings (their requests go through the browser's fetch), the
// browser's reachability and its address opener (a new tab). A page cannot see the
// player's installed applications, so none count as installed.
void installWebServices(const Settings& settings, bool offline,
                        const std::filesystem::path& dataDir);

}  // namespace tricklet
