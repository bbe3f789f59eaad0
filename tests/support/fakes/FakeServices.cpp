#include "tests/support/fakes/FakeServices.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/net/WebRequest.h"
#include "engine/settings/Settings.h"

namespace tricklet {

FakeServices FakeServices::install(const std::filesystem::path& contentRoot) {
    const auto defaults = contentRoot / "settings" / "default.toml";
    std::error_code ec;
    if (std::filesystem::is_regular_file(defaults, ec)) {
        std::string error;
        auto settings = Settings::load({defaults}, error);
        if (!settings) Engine::fatal(error);
        Settings::setCurrent(std::move(*settings));
    }
    FakeServices out;
    auto ads = std::make_unique<FakeAdSdk>();
    auto network = std::make_unique<FakeReachability>();
    auto attribution = std::make_unique<FakeAttribution>();
    out.ads = ads.get();
    out.network = network.get();
    out.attribution = attribution.get();
    AdSdk::install(std::move(ads));
    Reachability::install(std::move(network));
    AttributionSdk::install(std::move(attribution));
    auto remote = std::make_unique<FakeRemoteConfig>();
    auto packages = std::make_unique<FakePackageQuery>();
    out.remoteConfig = remote.get();
    out.packages = packages.get();
    RemoteConfig::install(std::move(remote));
    PackageQuery::install(std::move(packages));
    WebRequest::Config net;
    net.offline = true;
    WebRequest::configure(net);
    return out;
}

void FakeServices::uninstall() {
    AdSdk::install(nullptr);
    Reachability::install(nullptr);
    AttributionSdk::install(nullptr);
    RemoteConfig::install(nullptr);
    PackageQuery::install(nullptr);
    WebRequest::configure({});
}

}  // namespace tricklet
