/*
 * Hands ownership of one newly made object to each service interface in turn, so engine code
 * reaches the browser's services through the interfaces alone. The settings supply the ads and the
 * remote config address.
 */
#include "backends/web/WebServices.h"

#include <memory>

#include "backends/desktop/DesktopReviewService.h"
#include "backends/desktop/HouseAdSdk.h"
#include "backends/desktop/HttpRemoteConfig.h"
#include "backends/desktop/LoggingAttribution.h"
#include "backends/web/BrowserReachability.h"
#include "backends/web/BrowserUrlOpener.h"
#include "engine/net/WebRequest.h"
#include "engine/services/AdSdk.h"
#include "engine/services/AttributionSdk.h"
#include "engine/services/PackageQuery.h"
#include "engine/services/RemoteConfig.h"
#include "engine/services/ReviewService.h"

namespace tricklet {

void installWebServices(const Settings& settings, bool offline,
                        const std::filesystem::path& dataDir) {
    AdSdk::install(std::make_unique<HouseAdSdk>(settings.houseAds));
    AttributionSdk::install(std::make_unique<LoggingAttribution>());
    // The same `offline` value goes to the request configuration below, so both are told the same
    // about the network.
    Reachability::install(std::make_unique<BrowserReachability>(offline));
    ReviewService::install(std::make_unique<DesktopReviewService>());
    UrlOpener::install(std::make_unique<BrowserUrlOpener>());
    // Set before HttpRemoteConfig is built, so that a request it makes at any point finds the
    // configuration in place.
    WebRequest::configure(WebRequest::configFrom(settings.net, offline));
    RemoteConfig::install(std::make_unique<HttpRemoteConfig>(
        settings.servers.remoteConfigUrl, HttpRemoteConfig::cacheFileIn(dataDir)));
    // The idle query: nothing is installed.
    PackageQuery::install(nullptr);
}

}  // namespace tricklet
