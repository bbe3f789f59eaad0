/*
 * Builds one fake per service, keeps plain pointers for the test to steer them by, and hands
 * ownership to the service slots.
 */
#include "tests/support/fakes/FakeServices.h"

#include <memory>

#include "engine/net/WebRequest.h"

namespace tricklet {

void FakeServices::install() {
    auto sdk = std::make_unique<FakeAdSdk>();
    auto reachability = std::make_unique<FakeReachability>();
    auto attributionSdk = std::make_unique<FakeAttribution>();
    auto remote = std::make_unique<FakeRemoteConfig>();
    auto query = std::make_unique<FakePackageQuery>();
    // The pointers must be taken before the moves below, which leave these unique_ptrs null. A
    // second install() points them at the new fakes.
    ads = sdk.get();
    network = reachability.get();
    attribution = attributionSdk.get();
    remoteConfig = remote.get();
    packages = query.get();
    AdSdk::install(std::move(sdk));
    Reachability::install(std::move(reachability));
    AttributionSdk::install(std::move(attributionSdk));
    RemoteConfig::install(std::move(remote));
    PackageQuery::install(std::move(query));
    WebRequest::Config net;
    net.offline = true;
    WebRequest::configure(net);
}

}  // namespace tricklet
