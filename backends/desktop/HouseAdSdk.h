#pragma once
#include <map>
#include <memory>
#include <random>
#include <string>

#include "backends/desktop/HouseAdOverlay.h"
#include "engine/services/AdSdk.h"
#include "engine/settings/Settings.h"

namespace tricklet {

// The desktop's ad SDK: it shows our own house creatives, drawn by the engine above
// everything (HouseAdOverlay), with the timing and the failure paths of a real network
// taken from the settings: start-up delay, load latency, fill rate, load and display
// failures, and consent.
class HouseAdSdk final : public AdSdk {
  public:
    explicit HouseAdSdk(Settings::HouseAds knobs);

    void setSdkKey(const std::string& key) override;
    void initializeSdk() override;
    bool isInitialized() const override { return initialized_; }
    bool hasUserConsent() const override { return knobs_.consent; }

    void createBanner(const std::string& unit, AdViewPosition position) override;
    void showBanner(const std::string& unit) override;
    void hideBanner(const std::string& unit) override;
    void createMRec(const std::string& unit, AdViewPosition position) override;
    void showMRec(const std::string& unit) override;
    void hideMRec(const std::string& unit) override;

    void loadInterstitial(const std::string& unit) override;
    bool isInterstitialReady(const std::string& unit) const override;
    void showInterstitial(const std::string& unit, const std::string& placement,
                          const std::string& data) override;
    void loadRewardedAd(const std::string& unit) override;
    bool isRewardedAdReady(const std::string& unit) const override;
    void showRewardedAd(const std::string& unit, const std::string& placement,
                        const std::string& data) override;

    // The overlay of the running engine, made on first need.
    HouseAdOverlay* overlay();

  private:
    enum class Kind { Banner, MRec, Interstitial, Rewarded };
    struct Unit {
        Kind kind = Kind::Banner;
        AdViewPosition position = AdViewPosition::BottomCenter;
        bool visible = false;
        bool loading = false;
        bool ready = false;
    };

    void createView(const std::string& unit, Kind kind, AdViewPosition position);
    void setViewVisible(const std::string& unit, Kind kind, bool on);
    void applyView(const Unit& u);
    void load(const std::string& unit, Kind kind);
    void finishLoad(const std::string& unit, Kind kind);
    bool roll(float share);
    bool overlayBusy() const { return overlay_ && overlay_->isPlaying(); }
    // Runs `fn` after `seconds` of real time, unless this SDK is gone by then.
    void after(float seconds, std::function<void()> fn);

    Settings::HouseAds knobs_;
    std::mt19937_64 random_;
    bool keySet_ = false;
    bool initializing_ = false;
    bool initialized_ = false;
    std::map<std::string, Unit> units_;
    Ref<HouseAdOverlay> overlay_;
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace tricklet
