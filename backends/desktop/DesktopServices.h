#pragma once
#include "engine/settings/Settings.h"

namespace tricklet {

// Puts the desktop's services in place: the house-ad SDK, the logging attribution client
// and the machine's reachability (always "not reachable" with `offline`).
void installDesktopServices(const Settings& settings, bool offline);

}  // namespace tricklet
