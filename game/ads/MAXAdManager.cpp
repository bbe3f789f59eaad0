/*
 * Coordinates the separate ad units: it starts the SDK once there is a network, sets the units up
 * when the SDK reports ready, and forwards show and hide requests that pass its checks. Control
 * runs from start() through LoadAd() to OnSdkInitialized(), and LoadIsDone marks the end of that
 * path. Meanwhile update() advances two timers, one that spaces the counted interstitials and one
 * that repeats the network check. A rewarded video takes a caller's action in ShowRewardedAd() and
 * releases it in OnRewarded().
 */
#include "game/ads/MAXAdManager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/services/AdSdk.h"
#include "engine/services/AttributionSdk.h"
#include "engine/services/MainThread.h"
#include "engine/services/Reachability.h"
#include "engine/settings/Settings.h"
#include "game/ads/AdStageBridge.h"
#include "game/ads/MAXBannerManager.h"
#include "game/ads/MAXInsteManager.h"
#include "game/ads/MAXRectanBottomManager.h"
#include "game/ads/MAXRectanManager.h"
#include "game/ads/MAXRewardManager.h"
#include "game/ads/NoInternetPnlCtrl.h"

namespace tricklet {

void MAXAdManager::reflect(Reflect<MAXAdManager>& r) {
    r.field("doInitialize", &MAXAdManager::doInitialize)
        .field("bannerManager", &MAXAdManager::bannerManager)
        .field("rectanManager", &MAXAdManager::rectanManager)
        .field("rectanBottomManager", &MAXAdManager::rectanBottomManager)
        .field("insteManager", &MAXAdManager::insteManager)
        .field("rewardManager", &MAXAdManager::rewardManager)
        .field("insteCount", &MAXAdManager::insteCount)
        .field("crntCount", &MAXAdManager::crntCount)
        .field("insteInterval", &MAXAdManager::insteInterval)
        .field("crntInsteInterval", &MAXAdManager::crntInsteInterval)
        .field("internetInterval", &MAXAdManager::internetInterval)
        .field("crntInternetInterval", &MAXAdManager::crntInternetInterval)
        .field("noInternetPnl", &MAXAdManager::noInternetPnl)
        .field("IsRSMode", &MAXAdManager::IsRSMode)
        .field("LoadIsDone", &MAXAdManager::LoadIsDone);
    r.call("ShowBanner", &MAXAdManager::ShowBanner)
        .call("HideBanner", &MAXAdManager::HideBanner)
        .call("ShowRectangle", &MAXAdManager::ShowRectangle)
        .call("HideRectangle", &MAXAdManager::HideRectangle)
        .call("ShowRectangleBottom", &MAXAdManager::ShowRectangleBottom)
        .call("HideRectangleBottom", &MAXAdManager::HideRectangleBottom)
        .call("AddInsteCount", &MAXAdManager::AddInsteCount)
        .call("ShowInterstitial", &MAXAdManager::ShowInterstitial)
        .call("resetInsteTimer", &MAXAdManager::resetInsteTimer)
        .call("OnRewarded", &MAXAdManager::OnRewarded)
        .call("LoadAd", &MAXAdManager::LoadAd)
        .call("TenjinConnect", &MAXAdManager::TenjinConnect);
}

void MAXAdManager::awake() {
    // A second copy, as when its scene is loaded again, removes itself and returns before it can
    // replace the instance that is already in use.
    if (Instance && Instance.get() != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
    // The topmost ancestor is marked rather than this object, so the whole hierarchy it belongs to
    // outlives the scene.
    GameObject* root = &gameObject();
    while (root->parent()) root = root->parent();
    SceneManager::dontDestroyOnLoad(root);
    MainThread::ensure();
}

void MAXAdManager::onDestroy() {
    // The test keeps a discarded duplicate from clearing the reference to the surviving instance.
    if (Instance.get() == this) Instance.reset();
}

void MAXAdManager::start() {
    if (CheckInternet())
        LoadAd();
    else
        showNoInternetPanel();
}

void MAXAdManager::update() {
    const float dt = Time::deltaTime();
    if (crntInsteInterval < insteInterval) crntInsteInterval += dt;
    crntInternetInterval += dt;
    if (crntInternetInterval >= internetInterval) {
        if (!CheckInternet()) showNoInternetPanel();
        // Back to zero whatever the answer, so while offline the panel is asked for once per
        // interval, not every frame. Overshoot is dropped: with an interval of 5, a check at 5.02
        // also restarts from 0.
        crntInternetInterval = 0;
    }
}

void MAXAdManager::showNoInternetPanel() {
    if (!noInternetPnl) {
        Debug::log("[MAX] noInternetPnl is not set");
        return;
    }
    noInternetPnl->showPnl();
}

bool MAXAdManager::CheckInternet() {
    const NetworkReachability r = Reachability::current().internetReachability();
    return r == NetworkReachability::ReachableViaCarrierDataNetwork ||
           r == NetworkReachability::ReachableViaLocalAreaNetwork;
}

void MAXAdManager::LoadAd() {
    AdSdk& sdk = AdSdk::current();
    // The key is set before the SDK is started. With doInitialize off, this manager only waits for
    // an SDK that something else starts.
    if (doInitialize) {
        sdk.setSdkKey(Settings::current().ads.sdkKey);
        sdk.initializeSdk();
    }
    // Once only: the no-internet panel may start the SDK again while the first start is
    // still under way, and a second handler would set every unit up twice.
    if (readySubscribed_) return;
    readySubscribed_ = true;
    sdk.OnSdkInitializedEvent().subscribe(
        *this, [this](const AdSdk::SdkConfiguration&) { OnSdkInitialized(); });
}

void MAXAdManager::OnSdkInitialized() {
    if (LoadIsDone) return;  // an SDK asked to start twice may report ready twice
    TenjinConnect();
    if (bannerManager) {
        bannerManager->InitializeBannerAds();
        // The unit shows its banner as it makes it. Over a stage it would lie on the item
        // bar: the stage start hid the banner before there was one, so it waits hidden
        // until stage select shows it.
        if (AdStageBridge::stageBeingPlayed()) bannerManager->HideBanner();
    } else
        Debug::log("[MAX] bannerManager is not set");
    if (rectanManager)
        rectanManager->InitializeMRecAds();
    else
        Debug::log("[MAX] rectanManager is not set");
    if (rectanBottomManager)
        rectanBottomManager->InitializeMRecAds();
    else
        Debug::log("[MAX] rectanBottomManager is not set");
    if (insteManager)
        insteManager->InitializeInterstitialAds();
    else
        Debug::log("[MAX] insteManager is not set");
    if (rewardManager)
        rewardManager->InitializeRewardedAds();
    else
        Debug::log("[MAX] rewardManager is not set");
    // Set last, so code that polls it, such as the ads demo, finds the units already initialised.
    // It also makes a second ready event return early.
    LoadIsDone = true;
}

void MAXAdManager::TenjinConnect() {
    AttributionSdk::Instance& instance =
        AttributionSdk::current().getInstance(Settings::current().attribution.apiKey);
    instance.setAppStoreType(AttributionSdk::AppStoreType::GooglePlay);
    instance.connect();
}

void MAXAdManager::onApplicationPause(bool pause) {
    if (!pause) TenjinConnect();
}

void MAXAdManager::ShowBanner() {
    Debug::log("[MAX] ShowBanner called.");
    // Without consent the banner is not shown, even when asked for. HideBanner() has no such
    // condition, so a hide request is passed on regardless.
    if (!AdSdk::current().hasUserConsent()) return;
    // Never over a stage: the banner covers the item bar.
    if (AdStageBridge::stageBeingPlayed()) return;
    if (bannerManager) bannerManager->ShowBanner();
}

void MAXAdManager::HideBanner() {
    Debug::log("[MAX] HideBanner called.");
    if (bannerManager) bannerManager->HideBanner();
}

void MAXAdManager::ShowRectangle() {
    // IsRSMode blocks showing but not hiding, so a rectangle already up when the mode is set can
    // still be taken down.
    if (IsRSMode) return;
    Debug::log("[MAX] ShowRectangle called.");
    if (rectanManager) rectanManager->ShowRectangle();
}

void MAXAdManager::HideRectangle() {
    Debug::log("[MAX] HideRectangle called.");
    if (rectanManager) rectanManager->HideRectangle();
}

void MAXAdManager::ShowRectangleBottom() {
    if (IsRSMode) return;
    Debug::log("[MAX] ShowRectangleBottom called.");
    if (rectanBottomManager) rectanBottomManager->ShowRectangle();
}

void MAXAdManager::HideRectangleBottom() {
    Debug::log("[MAX] HideRectangleBottom called.");
    if (rectanBottomManager) rectanBottomManager->HideRectangle();
}

bool MAXAdManager::CanShowInste() const {
    // All three must hold: enough counts, enough time and a stage ID above 0, which rules out
    // stage 0 and the -1 given when no stage screen is loaded.
    return crntCount >= insteCount && crntInsteInterval >= insteInterval &&
           AdStageBridge::crntStageID() > 0;
}

void MAXAdManager::AddInsteCount() {
    crntCount += 1;
    // A refused attempt keeps its count. With insteCount 3, the third call asks for an ad; if the
    // timer is still short, the count goes on to 4 and the next call tries again. Only a granted
    // attempt returns it to 0.
    if (CanShowInste()) {
        ShowInterstitial();
        crntCount = 0;
    }
}

void MAXAdManager::ShowInterstitial() {
    Debug::log("[MAX] ShowInterstitial called.");
    if (insteManager) insteManager->ShowInterstitial();
}

void MAXAdManager::ShowRewardedAd(std::function<void()> cb) {
    Debug::log("[MAX] ShowRewardedAd called.");
    // Stored before the video is requested, so a reward reported at once still finds its action. A
    // new request replaces an action that was still waiting.
    callback = std::move(cb);
    if (rewardManager) rewardManager->ShowRewardedAd();
}

void MAXAdManager::OnRewarded() {
    Debug::log("[MAX] OnRewarded called.");
    if (!callback) return;
    // Cleared before it runs: the action may itself ask for the next video.
    auto action = std::move(callback);
    // A moved-from std::function is left in an unspecified state, so this assignment is what makes
    // the empty test above reliable. A second report for the same video then grants nothing.
    callback = nullptr;
    action();
}

}  // namespace tricklet
