/*
 * Keeps the game's requests and the SDK's answers apart. The overrides note each call and adjust
 * simple state at once, while the report methods post their events for the main thread. Loading
 * therefore makes nothing ready: a test lets the game load, reports the load, advances a frame,
 * and only then finds the unit ready until it is shown.
 */
#include "tests/support/fakes/FakeAdSdk.h"

namespace tricklet {

// Matches only at the start of a line: "loadInterstitial" counts loads of every unit, and
// "loadInterstitial A" would count a unit "AB" as well. An empty prefix counts all calls.
int FakeAdSdk::count(const std::string& prefix) const {
    int n = 0;
    for (auto& c : calls)
        if (c.rfind(prefix, 0) == 0) ++n;
    return n;
}

void FakeAdSdk::reportInitialized() {
    post([this] {
        // Set on delivery, not when the test reports, and before the event, so a subscriber that
        // asks isInitialized() already gets true.
        initialized = true;
        sdkInitialized_.onNext(SdkConfiguration{consent, "JP"});
    });
}

void FakeAdSdk::reportInterstitialLoaded(std::string unit) {
    // The unit is settled now, not on delivery: load A, report, load B in the same frame, and the
    // event still names A.
    post([this, u = inter(unit)] {
        // Ready comes before the event, so a listener may show the ad from its handler.
        readyInterstitials.insert(u);
        interLoaded_.onNext(u);
    });
}
void FakeAdSdk::reportInterstitialLoadFailed(int code, std::string unit) {
    post([this, u = inter(unit), code] {
        interLoadFailed_.onNext(u, ErrorInfo{code, "fake load failure"});
    });
}
void FakeAdSdk::reportInterstitialDisplayFailed(std::string unit) {
    post([this, u = inter(unit)] {
        interDisplayFailed_.onNext(u, ErrorInfo{kErrorDisplay, "fake display failure"});
    });
}
void FakeAdSdk::reportInterstitialHidden(std::string unit) {
    post([this, u = inter(unit)] { interHidden_.onNext(u); });
}

void FakeAdSdk::reportRewardedLoaded(std::string unit) {
    post([this, u = rew(unit)] {
        readyRewarded.insert(u);
        rewLoaded_.onNext(u);
    });
}
void FakeAdSdk::reportRewardedLoadFailed(int code, std::string unit) {
    post([this, u = rew(unit), code] {
        rewLoadFailed_.onNext(u, ErrorInfo{code, "fake load failure"});
    });
}
void FakeAdSdk::reportRewardedDisplayFailed(std::string unit) {
    post([this, u = rew(unit)] {
        rewDisplayFailed_.onNext(u, ErrorInfo{kErrorDisplay, "fake display failure"});
    });
}
void FakeAdSdk::reportRewardedDisplayed(std::string unit) {
    post([this, u = rew(unit)] { rewDisplayed_.onNext(u); });
}
void FakeAdSdk::reportRewardedClicked(std::string unit) {
    post([this, u = rew(unit)] { rewClicked_.onNext(u); });
}
void FakeAdSdk::reportRewardedHidden(std::string unit) {
    post([this, u = rew(unit)] { rewHidden_.onNext(u); });
}
// A reward is its own event, tied neither to display nor to hiding, so a test picks whether and
// when it comes.
void FakeAdSdk::reportReward(std::string unit, Reward reward) {
    post([this, u = rew(unit), reward] { rewReward_.onNext(u, reward); });
}

void FakeAdSdk::setSdkKey(const std::string& key) {
    sdkKey = key;
    calls.push_back("setSdkKey");
}
void FakeAdSdk::initializeSdk() {
    calls.push_back("initializeSdk");
}

void FakeAdSdk::createBanner(const std::string& unit, AdViewPosition position) {
    calls.push_back("createBanner " + unit);
    positions[unit] = position;
    // Creating a unit again hides it until the next show.
    bannerVisible[unit] = false;
}
void FakeAdSdk::showBanner(const std::string& unit) {
    calls.push_back("showBanner " + unit);
    // The check keeps operator[] from adding a unit that was never created; such a call is
    // recorded but changes no visibility.
    if (bannerVisible.count(unit)) bannerVisible[unit] = true;
}
void FakeAdSdk::hideBanner(const std::string& unit) {
    calls.push_back("hideBanner " + unit);
    if (bannerVisible.count(unit)) bannerVisible[unit] = false;
}
void FakeAdSdk::createMRec(const std::string& unit, AdViewPosition position) {
    calls.push_back("createMRec " + unit);
    positions[unit] = position;
    mrecVisible[unit] = false;
}
void FakeAdSdk::showMRec(const std::string& unit) {
    calls.push_back("showMRec " + unit);
    if (mrecVisible.count(unit)) mrecVisible[unit] = true;
}
void FakeAdSdk::hideMRec(const std::string& unit) {
    calls.push_back("hideMRec " + unit);
    if (mrecVisible.count(unit)) mrecVisible[unit] = false;
}

void FakeAdSdk::loadInterstitial(const std::string& unit) {
    calls.push_back("loadInterstitial " + unit);
    lastInterstitial_ = unit;
}
void FakeAdSdk::showInterstitial(const std::string& unit, const std::string&, const std::string&) {
    calls.push_back("showInterstitial " + unit);
    // Showing uses the ad up, so the unit needs another reported load. Showing one that is not
    // ready is still recorded.
    readyInterstitials.erase(unit);
}
void FakeAdSdk::loadRewardedAd(const std::string& unit) {
    calls.push_back("loadRewardedAd " + unit);
    lastRewarded_ = unit;
}
void FakeAdSdk::showRewardedAd(const std::string& unit, const std::string&, const std::string&) {
    calls.push_back("showRewardedAd " + unit);
    readyRewarded.erase(unit);
}

}  // namespace tricklet
