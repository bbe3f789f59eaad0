#pragma once
#include "engine/settings/Settings.h"

namespace tricklet {

// Puts the desktop's services in place: the house-ad SDK, the logging attribution client,
// the machine's reachability (always "not reachable" with `offline`), the review service
// (which shows nothing) and the address opener.
void installDesktopServices(const Settings& settings, bool offline);

}  // namespace tricklet
