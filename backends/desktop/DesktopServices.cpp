/*
 * Fills the engine's service slots with the desktop's implementations and empties them again. Each
 * slot owns the object it is given, so whatever an implementation needs from the settings is
 * passed in at construction.
 */
#include "backends/desktop/DesktopServices.h"

#include <memory>

#include "backends/desktop/DesktopReachability.h"
#include "backends/desktop/DesktopReviewService.h"
#include "backends/desktop/HouseAdSdk.h"
#include "backends/desktop/HttpRemoteConfig.h"
#include "backends/desktop/LoggingAttribution.h"
#include "backends/desktop/XdgInstalledApps.h"
#include "backends/desktop/XdgUrlOpener.h"
#include "engine/net/WebRequest.h"

namespace tricklet {

void installDesktopServices(const Settings& settings, bool offline,
                            const std::filesystem::path& dataDir) {
    // The offline switch reaches only Reachability and WebRequest; the remote settings are handed
    // just an address and a cache file.
    AdSdk::install(std::make_unique<HouseAdSdk>(settings.houseAds));
    AttributionSdk::install(std::make_unique<LoggingAttribution>());
    Reachability::install(std::make_unique<DesktopReachability>(offline));
    ReviewService::install(std::make_unique<DesktopReviewService>());
    UrlOpener::install(std::make_unique<XdgUrlOpener>());
    WebRequest::configure(WebRequest::configFrom(settings.net, offline));
    RemoteConfig::install(std::make_unique<HttpRemoteConfig>(
        settings.servers.remoteConfigUrl, HttpRemoteConfig::cacheFileIn(dataDir)));
    PackageQuery::install(std::make_unique<XdgInstalledApps>());
}

// Must mirror the install function: a service added there needs its slot emptied here too.
void uninstallDesktopServices() {
    AdSdk::install(nullptr);
    AttributionSdk::install(nullptr);
    Reachability::install(nullptr);
    ReviewService::install(nullptr);
    UrlOpener::install(nullptr);
    RemoteConfig::install(nullptr);
    PackageQuery::install(nullptr);
    // WebRequest takes a configuration rather than an object, so it is reset with a default one.
    WebRequest::configure({});
}

}  // namespace tricklet
