#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/services/AdSdk.h"

namespace tricklet {

// An ad SDK that tests drive event by event. It records every call the game makes and
// reports only what the test tells it to, delivered like a real SDK's on the main thread
// at the next frame (so a test reports, then advances a frame, then looks).
class FakeAdSdk final : public AdSdk {
  public:
    // What the game asked for, one line a call: "initializeSdk", "showBanner 8904...".
    std::vector<std::string> calls;
    bool consent = true;
    bool initialized = false;
    std::string sdkKey;
    std::map<std::string, bool> bannerVisible, mrecVisible;
    std::set<std::string> readyInterstitials, readyRewarded;
    std::map<std::string, AdViewPosition> positions;

    int count(const std::string& callPrefix) const;
    void clearCalls() { calls.clear(); }

    // Reports, delivered at the next frame. The unit is the one last loaded when none is given.
    void reportInitialized();
    void reportInterstitialLoaded(std::string unit = {});
    void reportInterstitialLoadFailed(int code = kErrorNoFill, std::string unit = {});
    void reportInterstitialDisplayFailed(std::string unit = {});
    void reportInterstitialHidden(std::string unit = {});
    void reportRewardedLoaded(std::string unit = {});
    void reportRewardedLoadFailed(int code = kErrorNoFill, std::string unit = {});
    void reportRewardedDisplayFailed(std::string unit = {});
    void reportRewardedDisplayed(std::string unit = {});
    void reportRewardedClicked(std::string unit = {});
    void reportRewardedHidden(std::string unit = {});
    void reportReward(std::string unit = {}, Reward reward = {"hint", 1});

    void setSdkKey(const std::string& key) override;
    void initializeSdk() override;
    bool isInitialized() const override { return initialized; }
    bool hasUserConsent() const override { return consent; }
    void createBanner(const std::string& unit, AdViewPosition position) override;
    void showBanner(const std::string& unit) override;
    void hideBanner(const std::string& unit) override;
    void createMRec(const std::string& unit, AdViewPosition position) override;
    void showMRec(const std::string& unit) override;
    void hideMRec(const std::string& unit) override;
    void loadInterstitial(const std::string& unit) override;
    bool isInterstitialReady(const std::string& unit) const override {
        return readyInterstitials.count(unit) > 0;
    }
    void showInterstitial(const std::string& unit, const std::string& placement,
                          const std::string& data) override;
    void loadRewardedAd(const std::string& unit) override;
    bool isRewardedAdReady(const std::string& unit) const override {
        return readyRewarded.count(unit) > 0;
    }
    void showRewardedAd(const std::string& unit, const std::string& placement,
                        const std::string& data) override;

  private:
    std::string inter(std::string unit) const { return unit.empty() ? lastInterstitial_ : unit; }
    std::string rew(std::string unit) const { return unit.empty() ? lastRewarded_ : unit; }
    std::string lastInterstitial_, lastRewarded_;
};

}  // namespace tricklet
