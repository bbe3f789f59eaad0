/*
 * Drives one banner through the ad SDK, using a unit id read from the settings once, at
 * construction. InitializeBannerAds has to run before ShowBanner or HideBanner, since those two
 * only toggle the banner it creates.
 */
#include "game/ads/MAXBannerManager.h"

#include "engine/data/Reflect.h"
#include "engine/services/AdSdk.h"
#include "engine/settings/Settings.h"

namespace tricklet {

MAXBannerManager::MAXBannerManager() : bannerAdUnitId(Settings::current().ads.bannerAdUnitId) {}

void MAXBannerManager::reflect(Reflect<MAXBannerManager>& r) {
    r.call("InitializeBannerAds", &MAXBannerManager::InitializeBannerAds)
        .call("ShowBanner", &MAXBannerManager::ShowBanner)
        .call("HideBanner", &MAXBannerManager::HideBanner);
}

void MAXBannerManager::InitializeBannerAds() {
    AdSdk::current().createBanner(bannerAdUnitId, AdSdk::AdViewPosition::BottomCenter);
    // Shown as soon as it is created, unlike the rectangle units, which start hidden.
    AdSdk::current().showBanner(bannerAdUnitId);
}

void MAXBannerManager::ShowBanner() {
    AdSdk::current().showBanner(bannerAdUnitId);
}

void MAXBannerManager::HideBanner() {
    AdSdk::current().hideBanner(bannerAdUnitId);
}

}  // namespace tricklet
