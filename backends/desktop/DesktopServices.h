#pragma once
#include <filesystem>

#include "engine/settings/Settings.h"

namespace tricklet {

// Puts the desktop's services in place: the house-ad SDK, the logging attribution client,
// the machine's reachability (always "not reachable" with `offline`), the review service
// (which shows nothing), the address opener, the web requests' limits (nothing fetched
// with `offline`), the remote settings (their last good copy kept in `dataDir`) and the
// installed applications.
void installDesktopServices(const Settings& settings, bool offline,
                            const std::filesystem::path& dataDir);
// Back to the idle services (and the default request limits), as before any platform.
void uninstallDesktopServices();

}  // namespace tricklet
