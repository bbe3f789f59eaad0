/*
 * Shows the house ads by switching scene objects on and off. Banner and rectangle views are simply
 * toggled, while interstitials and rewarded videos run as a session, one at a time, sharing one
 * clock, one length and the stored callbacks. A play call starts the session, update advances the
 * clock and redraws the countdown, and PushCloseBtn ends it. A reward is paid from update when the
 * length is reached, and the closing callback runs only from PushCloseBtn. Scene references may be
 * unset, so each is tested before use.
 */
#include "backends/desktop/HouseAdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Graphics.h"

namespace tricklet {

namespace {
// Whole seconds left, as a countdown shows them; summed frame times land a hair off whole
// seconds, so a thousandth is forgiven.
std::string secondsLeft(float length, float elapsed) {
    // With length 5 and elapsed 1.9999, 3.0001 is left; less the thousandth it rounds up to 3,
    // where a plain ceil would show 4. Past the end the result is held at 0.
    return std::to_string(std::max(0, static_cast<int>(std::ceil(length - elapsed - 1e-3f))));
}

// The one ad text made in code; the others are the scene's, with their translations.
std::string rewardCountdown(const std::string& seconds) {
    switch (Application::systemLanguage()) {
        case SystemLanguage::Japanese:
            return "ヒントまであと" + seconds + "秒";
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::ChineseTraditional:
            return seconds + "秒后获得提示";
        default:
            return "Reward in " + seconds;
    }
}
}  // namespace

// The strings are the names content binds to, so renaming one here means changing the content as
// well.
void HouseAdOverlay::reflect(Reflect<HouseAdOverlay>& r) {
    r.field("banner", &HouseAdOverlay::banner)
        .field("mrecCentered", &HouseAdOverlay::mrecCentered)
        .field("mrecBottom", &HouseAdOverlay::mrecBottom)
        .field("interstitial", &HouseAdOverlay::interstitial)
        .field("interstitialTimerBadge", &HouseAdOverlay::interstitialTimerBadge)
        .field("interstitialCloseBtn", &HouseAdOverlay::interstitialCloseBtn)
        .field("interstitialTimer", &HouseAdOverlay::interstitialTimer)
        .field("rewarded", &HouseAdOverlay::rewarded)
        .field("rewardedDone", &HouseAdOverlay::rewardedDone)
        .field("rewardedCloseBtn", &HouseAdOverlay::rewardedCloseBtn)
        .field("rewardedCountdown", &HouseAdOverlay::rewardedCountdown)
        .field("rewardedProgress", &HouseAdOverlay::rewardedProgress)
        .field("rewardedIcon", &HouseAdOverlay::rewardedIcon);
    r.call("PushCloseBtn", &HouseAdOverlay::PushCloseBtn);
}

void HouseAdOverlay::start() {
    for (Button* b : {interstitialCloseBtn.get(), rewardedCloseBtn.get()})
        if (b) b->OnClick().subscribe(*this, [this] { PushCloseBtn(); });
}

GameObject* HouseAdOverlay::viewObject(View view) const {
    switch (view) {
        case View::Banner:
            return banner.get();
        case View::MRecCentered:
            return mrecCentered.get();
        case View::MRecBottom:
            return mrecBottom.get();
    }
    // Null also comes back for a view whose field is unset; both callers test for it.
    return nullptr;
}

void HouseAdOverlay::setVisible(View view, bool on) {
    if (GameObject* o = viewObject(view)) o->setActive(on);
}

bool HouseAdOverlay::isVisible(View view) const {
    GameObject* o = viewObject(view);
    // Reads the object's own switch, the one setVisible sets, whatever its parents' state.
    return o && o->activeSelf();
}

void HouseAdOverlay::playInterstitial(float closeDelay, std::function<void()> onClosed) {
    session_ = Session::Interstitial;
    elapsed_ = 0;
    length_ = closeDelay;
    // Drops any reward callback left from an earlier rewarded session.
    onReward_ = nullptr;
    onClosed_ = std::move(onClosed);
    if (interstitial) {
        interstitial->setAsLastSibling();
        interstitial->setActive(true);
    }
    // Refreshed at once, so the button and badge do not show the previous session's state until
    // the next update.
    refreshInterstitial();
}

void HouseAdOverlay::playRewarded(float length, std::function<void()> onReward,
                                  std::function<void()> onClosed) {
    session_ = Session::Rewarded;
    elapsed_ = 0;
    length_ = length;
    rewardGiven_ = false;
    onReward_ = std::move(onReward);
    onClosed_ = std::move(onClosed);
    if (rewarded) {
        rewarded->setAsLastSibling();
        rewarded->setActive(true);
    }
    refreshRewarded();
}

void HouseAdOverlay::PushCloseBtn() {
    // A second press finds no session, so the closing callback runs once per session.
    if (session_ == Session::None) return;
    // An interstitial ignores the press until its delay has passed; a rewarded video can be closed
    // at any time.
    if (session_ == Session::Interstitial && elapsed_ < length_) return;
    // Closing a video before its end forfeits the reward: onReward_ is simply never run.
    if (interstitial) interstitial->setActive(false);
    if (rewarded) rewarded->setActive(false);
    session_ = Session::None;
    onReward_ = nullptr;
    // The callback is moved out and the session cleared before it runs, so it can start another ad
    // at once without that ad's state being wiped here.
    auto closed = std::move(onClosed_);
    onClosed_ = nullptr;
    if (closed) closed();
}

void HouseAdOverlay::update() {
    if (session_ == Session::None) return;
    // Ads run on the wall clock: slowing the game down does not lengthen a video.
    elapsed_ += Time::unscaledDeltaTime();
    if (session_ == Session::Interstitial) {
        refreshInterstitial();
        return;
    }
    refreshRewarded();
    if (!rewardGiven_ && elapsed_ >= length_) {
        // Set before the callback runs, so the reward is paid once although the clock keeps
        // running. The session stays open until the close button is pressed.
        rewardGiven_ = true;
        refreshRewarded();
        auto reward = std::move(onReward_);
        onReward_ = nullptr;
        if (reward) reward();
    }
}

void HouseAdOverlay::refreshInterstitial() {
    // A delay of 0 makes the ad closable from the first refresh.
    const bool closable = elapsed_ >= length_;
    if (interstitialCloseBtn) interstitialCloseBtn->gameObject().setActive(closable);
    if (interstitialTimerBadge) interstitialTimerBadge->setActive(!closable);
    if (interstitialTimer && !closable) interstitialTimer->text = secondsLeft(length_, elapsed_);
}

void HouseAdOverlay::refreshRewarded() {
    const bool done = rewardGiven_ || elapsed_ >= length_;
    // The filled part of the bar: 7.5 s of 30 gives 0.25. It is capped at 1 because elapsed time
    // goes on growing until the close, and a length of 0 counts as full instead of dividing by
    // zero.
    const float share = length_ > 0 ? std::min(1.f, elapsed_ / length_) : 1.f;
    if (rewardedCountdown) {
        rewardedCountdown->gameObject().setActive(!done);
        rewardedCountdown->text = rewardCountdown(secondsLeft(length_, elapsed_));
    }
    if (rewardedDone) rewardedDone->setActive(done);
    // The bar grows by moving its right anchor across the parent's width.
    if (rewardedProgress) rewardedProgress->anchorMax = {share, 1};
    // A gentle bob keeps the "video" alive without any moving art.
    if (rewardedIcon) rewardedIcon->rotation = done ? 0.f : 8.f * std::sin(elapsed_ * 4.f);
}

}  // namespace tricklet
