/*
 * Keeps the interstitial going through a cycle driven by SDK events. InitializeInterstitialAds
 * subscribes the handlers and requests the first load; after that a failed load schedules another
 * try, while a dismissal or a failed display requests the next ad at once. ShowInterstitial only
 * consumes what the cycle has loaded.
 */
#include "game/ads/MAXInsteManager.h"

#include "engine/core/Debug.h"
#include "engine/data/Reflect.h"
#include "engine/settings/Settings.h"
#include "game/ads/MAXAdManager.h"
#include "game/ads/RetryDelay.h"

namespace tricklet {

MAXInsteManager::MAXInsteManager()
    : interstitialAdUnitId(Settings::current().ads.interstitialAdUnitId) {}

void MAXInsteManager::reflect(Reflect<MAXInsteManager>& r) {
    r.field("retryAttempt", &MAXInsteManager::retryAttempt);
    r.call("InitializeInterstitialAds", &MAXInsteManager::InitializeInterstitialAds)
        .call("LoadInterstitial", &MAXInsteManager::LoadInterstitial)
        .call("ShowInterstitial", &MAXInsteManager::ShowInterstitial);
}

void MAXInsteManager::InitializeInterstitialAds() {
    Debug::log("InitializeInterstitialAds!");
    AdSdk& sdk = AdSdk::current();
    // Subscribing comes before the first load, so that its result already has a handler.
    sdk.OnInterstitialLoadedEvent().subscribe(
        *this, [this](const std::string& id) { OnInterstitialLoadedEvent(id); });
    sdk.OnInterstitialLoadFailedEvent().subscribe(
        *this, [this](const std::string& id, const AdSdk::ErrorInfo& e) {
            OnInterstitialFailedEvent(id, e);
        });
    sdk.OnInterstitialAdFailedToDisplayEvent().subscribe(
        *this, [this](const std::string& id, const AdSdk::ErrorInfo& e) {
            InterstitialFailedToDisplayEvent(id, e);
        });
    sdk.OnInterstitialHiddenEvent().subscribe(
        *this, [this](const std::string& id) { OnInterstitialDismissedEvent(id); });
    LoadInterstitial();
}

void MAXInsteManager::LoadInterstitial() {
    AdSdk::current().loadInterstitial(interstitialAdUnitId);
}

void MAXInsteManager::ShowInterstitial() {
    // When nothing is ready the request is dropped with a log line; no load is started here,
    // because the event handlers take care of loading.
    if (AdSdk::current().isInterstitialReady(interstitialAdUnitId))
        AdSdk::current().showInterstitial(interstitialAdUnitId, "", "");
    else
        Debug::log("読み込めてません！");
}

void MAXInsteManager::OnInterstitialLoadedEvent(const std::string&) {
    retryAttempt = 0;
}

void MAXInsteManager::OnInterstitialFailedEvent(const std::string&, const AdSdk::ErrorInfo&) {
    retryAttempt += 1;
    // The count is raised first, so the first failure waits 2 s, the third 8 s, and the sixth and
    // later ones 64 s. A successful load starts the series over.
    invoke("LoadInterstitial", retryDelaySeconds(retryAttempt));
}

void MAXInsteManager::InterstitialFailedToDisplayEvent(const std::string&,
                                                       const AdSdk::ErrorInfo&) {
    LoadInterstitial();
}

void MAXInsteManager::OnInterstitialDismissedEvent(const std::string&) {
    LoadInterstitial();
    // The interval counter restarts when the ad closes, so the spacing to the next interstitial is
    // measured from here.
    if (MAXAdManager::Instance) MAXAdManager::Instance->crntInsteInterval = 0;
}

}  // namespace tricklet
