/*
 * Drives a demo scene for the ad managers, either from five buttons or from a scripted tour that
 * calls the same operations. Banners and videos are requested through MAXAdManager, while the ad
 * SDK's displayed and hidden events set the flags by which the tour knows whether a full-screen ad
 * came up and was closed. The operations clear those flags before asking for a new ad, so each
 * wait concerns the ad just requested.
 */
#include "game/ads/AdsDemoCtrl.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "engine/services/AdSdk.h"
#include "engine/ui/Graphics.h"
#include "game/ads/MAXAdManager.h"
#include "game/ads/MRECPnlCtrl.h"

namespace tricklet {

void AdsDemoCtrl::reflect(Reflect<AdsDemoCtrl>& r) {
    r.field("autoTour", &AdsDemoCtrl::autoTour)
        .field("statusText", &AdsDemoCtrl::statusText)
        .field("mrecPnl", &AdsDemoCtrl::mrecPnl)
        .field("bannerBtn", &AdsDemoCtrl::bannerBtn)
        .field("bottomBtn", &AdsDemoCtrl::bottomBtn)
        .field("rectBtn", &AdsDemoCtrl::rectBtn)
        .field("insteBtn", &AdsDemoCtrl::insteBtn)
        .field("rewardBtn", &AdsDemoCtrl::rewardBtn);
    r.call("ToggleBanner", &AdsDemoCtrl::ToggleBanner)
        .call("ToggleBottom", &AdsDemoCtrl::ToggleBottom)
        .call("OpenRectPanel", &AdsDemoCtrl::OpenRectPanel)
        .call("ShowInterstitial", &AdsDemoCtrl::ShowInterstitial)
        .call("ShowRewarded", &AdsDemoCtrl::ShowRewarded);
}

void AdsDemoCtrl::start() {
    // Pairs each button with the member function it runs. A button left unset in the scene gives a
    // null pointer here and is skipped, so the tour works without buttons.
    const std::pair<Button*, void (AdsDemoCtrl::*)()> wiring[] = {
        {bannerBtn.get(), &AdsDemoCtrl::ToggleBanner},
        {bottomBtn.get(), &AdsDemoCtrl::ToggleBottom},
        {rectBtn.get(), &AdsDemoCtrl::OpenRectPanel},
        {insteBtn.get(), &AdsDemoCtrl::ShowInterstitial},
        {rewardBtn.get(), &AdsDemoCtrl::ShowRewarded},
    };
    for (const auto& [button, operation] : wiring) {
        auto op = operation;  // a lambda may not capture a structured binding
        if (button) button->OnClick().subscribe(*this, [this, op] { (this->*op)(); });
    }
    // Subscribed before the tour starts, so no event of an ad it requests can be missed.
    AdSdk::current().OnInterstitialHiddenEvent().subscribe(
        *this, [this](const std::string&) { interstitialClosed_ = true; });
    AdSdk::current().OnInterstitialDisplayedEvent().subscribe(
        *this, [this](const std::string&) { interstitialShown_ = true; });
    AdSdk::current().OnRewardedAdDisplayedEvent().subscribe(
        *this, [this](const std::string&) { rewardedShown_ = true; });
    AdSdk::current().OnRewardedAdHiddenEvent().subscribe(
        *this, [this](const std::string&) { rewardedClosed_ = true; });
    status("Starting the ad SDK...");
    if (autoTour) startRoutine(tour());
}

void AdsDemoCtrl::status(const std::string& text) {
    if (statusText) statusText->text = text;
    Debug::log("AdsDemo: " + text);
}

void AdsDemoCtrl::ToggleBanner() {
    if (!MAXAdManager::Instance) return;
    // Flipped first, so the flag holds the state now wanted. It starts true because the banner
    // unit shows its banner as it makes it, so the first press hides it.
    bannerOn_ = !bannerOn_;
    if (bannerOn_)
        MAXAdManager::Instance->ShowBanner();
    else
        MAXAdManager::Instance->HideBanner();
}

void AdsDemoCtrl::ToggleBottom() {
    if (!MAXAdManager::Instance) return;
    bottomOn_ = !bottomOn_;
    if (bottomOn_)
        MAXAdManager::Instance->ShowRectangleBottom();
    else
        MAXAdManager::Instance->HideRectangleBottom();
}

void AdsDemoCtrl::OpenRectPanel() {
    if (mrecPnl) mrecPnl->gameObject().setActive(true);
}

void AdsDemoCtrl::ShowInterstitial() {
    if (!MAXAdManager::Instance) return;
    // Cleared before the request, since clearing afterwards would wipe out a displayed event
    // raised during the call itself.
    interstitialClosed_ = interstitialShown_ = false;
    MAXAdManager::Instance->ShowInterstitial();
}

void AdsDemoCtrl::ShowRewarded() {
    if (!MAXAdManager::Instance) return;
    rewardedClosed_ = rewardedShown_ = false;
    status("Rewarded video: watch it to the end");
    MAXAdManager::Instance->ShowRewardedAd(
        [this] { status("Reward received: a hint is unlocked!"); });
}

Routine AdsDemoCtrl::tour() {
    // LoadIsDone is set after the last unit has been initialised, so the tour requests nothing
    // before the units are set up.
    auto ready = until([] { return MAXAdManager::Instance && MAXAdManager::Instance->LoadIsDone; });
    co_await ready;
    status("Banner (bottom centre)");
    co_await realSeconds(3);
    // Forced to true so that the toggle hides the banner whichever way the buttons left it; the
    // bottom rectangle is forced to false for the opposite result.
    bannerOn_ = true;
    ToggleBanner();
    bottomOn_ = false;
    ToggleBottom();
    status("Rectangle at the bottom");
    co_await realSeconds(3);
    ToggleBottom();
    OpenRectPanel();
    status("Rectangle panel: the centred rectangle comes up after a second");
    co_await realSeconds(4);
    // The player may have closed the panel already, in which case it is not closed twice.
    if (mrecPnl && mrecPnl->gameObject().activeSelf()) mrecPnl->PushCloseBtn();
    status("Interstitial: closable after 2 seconds");
    ShowInterstitial();
    // Wait for the player to close what is shown; with nothing in stock, go on.
    co_await realSeconds(1);
    if (interstitialShown_) {
        auto closed = until([this] { return interstitialClosed_; });
        co_await closed;
    }
    ShowRewarded();
    co_await realSeconds(1);
    if (rewardedShown_) {
        auto done = until([this] { return rewardedClosed_; });
        co_await done;
    }
    status("That was every kind of ad. Use the buttons to see them again.");
}

}  // namespace tricklet
