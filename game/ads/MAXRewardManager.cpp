/*
 * Keeps a rewarded ad in stock and passes an earned reward on to MAXAdManager.
 * InitializeRewardedAds subscribes to the SDK events and starts the first load; from then on the
 * handlers request each further load, after a dismissal, a failed display or, with a delay, a
 * failed load. Dismissal and reward arrive as separate events, and only the reward event leads to
 * MAXAdManager::OnRewarded.
 */
#include "game/ads/MAXRewardManager.h"

#include "engine/core/Debug.h"
#include "engine/data/Reflect.h"
#include "engine/settings/Settings.h"
#include "game/ads/AdStageBridge.h"
#include "game/ads/MAXAdManager.h"
#include "game/ads/RetryDelay.h"

namespace tricklet {

MAXRewardManager::MAXRewardManager() : rewardedAdUnitId(Settings::current().ads.rewardedAdUnitId) {}

void MAXRewardManager::reflect(Reflect<MAXRewardManager>& r) {
    r.field("retryAttempt", &MAXRewardManager::retryAttempt);
    r.call("InitializeRewardedAds", &MAXRewardManager::InitializeRewardedAds)
        .call("LoadRewardedAd", &MAXRewardManager::LoadRewardedAd)
        .call("ShowRewardedAd", &MAXRewardManager::ShowRewardedAd);
}

void MAXRewardManager::InitializeRewardedAds() {
    Debug::log("InitializeRewardedAds!");
    AdSdk& sdk = AdSdk::current();
    using Err = AdSdk::ErrorInfo;
    // All handlers are attached before LoadRewardedAd below, so even an early result of the first
    // load is handled.
    sdk.OnRewardedAdLoadedEvent().subscribe(
        *this, [this](const std::string& id) { OnRewardedAdLoadedEvent(id); });
    sdk.OnRewardedAdLoadFailedEvent().subscribe(
        *this, [this](const std::string& id, const Err& e) { OnRewardedAdFailedEvent(id, e); });
    sdk.OnRewardedAdFailedToDisplayEvent().subscribe(
        *this,
        [this](const std::string& id, const Err& e) { OnRewardedAdFailedToDisplayEvent(id, e); });
    sdk.OnRewardedAdDisplayedEvent().subscribe(
        *this, [this](const std::string& id) { OnRewardedAdDisplayedEvent(id); });
    sdk.OnRewardedAdClickedEvent().subscribe(
        *this, [this](const std::string& id) { OnRewardedAdClickedEvent(id); });
    sdk.OnRewardedAdHiddenEvent().subscribe(
        *this, [this](const std::string& id) { OnRewardedAdDismissedEvent(id); });
    sdk.OnRewardedAdReceivedRewardEvent().subscribe(
        *this, [this](const std::string& id, const AdSdk::Reward& rw) {
            OnRewardedAdReceivedRewardEvent(id, rw);
        });
    LoadRewardedAd();
}

void MAXRewardManager::LoadRewardedAd() {
    AdSdk::current().loadRewardedAd(rewardedAdUnitId);
}

void MAXRewardManager::ShowRewardedAd() {
    if (AdSdk::current().isRewardedAdReady(rewardedAdUnitId)) {
        AdSdk::current().showRewardedAd(rewardedAdUnitId, "", "");
        Debug::log("広告表示！");
    } else {
        // The player asked for this ad, so a missing one gets a visible answer as well as the log
        // line. The tap is not remembered: an ad that finishes loading later does not show itself.
        AdStageBridge::showNoZaikoPanel();
        Debug::log("読み込めてません！");
    }
}

void MAXRewardManager::OnRewardedAdLoadedEvent(const std::string&) {
    retryAttempt = 0;
}

void MAXRewardManager::OnRewardedAdFailedEvent(const std::string&, const AdSdk::ErrorInfo&) {
    retryAttempt += 1;
    // Waits 2, 4, 8 seconds and so on up to 64, by the number of failures since the last
    // successful load; the name is the one registered in reflect.
    invoke("LoadRewardedAd", retryDelaySeconds(retryAttempt));
}

void MAXRewardManager::OnRewardedAdFailedToDisplayEvent(const std::string&,
                                                        const AdSdk::ErrorInfo&) {
    // A failed display reloads without delay and leaves retryAttempt alone, since that counts
    // failed loads only.
    LoadRewardedAd();
}

void MAXRewardManager::OnRewardedAdDisplayedEvent(const std::string&) {}

void MAXRewardManager::OnRewardedAdClickedEvent(const std::string&) {}

void MAXRewardManager::OnRewardedAdDismissedEvent(const std::string&) {
    // The rectangle is hidden here as well as in the reward handler, so it also goes when the ad
    // is closed without a reward.
    if (MAXAdManager::Instance) MAXAdManager::Instance->HideRectangle();
    LoadRewardedAd();
}

void MAXRewardManager::OnRewardedAdReceivedRewardEvent(const std::string&, const AdSdk::Reward&) {
    // The pending callback lives in MAXAdManager, so without an instance there is nobody to pay
    // the reward out and only the error is logged.
    if (!MAXAdManager::Instance) {
        Debug::logError("MAXAdManager is nothing");
        return;
    }
    MAXAdManager::Instance->HideRectangle();
    MAXAdManager::Instance->OnRewarded();
}

}  // namespace tricklet
