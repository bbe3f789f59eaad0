#include "tests/support/fakes/FakeServices.h"

#include <memory>

#include "engine/core/Engine.h"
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
    return out;
}

void FakeServices::uninstall() {
    AdSdk::install(nullptr);
    Reachability::install(nullptr);
    AttributionSdk::install(nullptr);
}

}  // namespace tricklet
