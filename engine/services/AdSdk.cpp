#include "engine/services/AdSdk.h"

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/services/MainThread.h"

namespace tricklet {

namespace {

// Stands in until a real SDK is installed: it never becomes ready, so nothing is shown
// and nothing is loaded, and the game behaves as on a device whose ad SDK did not start.
class IdleAdSdk final : public AdSdk {
  public:
    void setSdkKey(const std::string&) override {}
    void initializeSdk() override { Debug::log("AdSdk: no ad SDK is installed; ads stay off"); }
    bool isInitialized() const override { return false; }
    bool hasUserConsent() const override { return false; }
    void createBanner(const std::string&, AdViewPosition) override {}
    void showBanner(const std::string&) override {}
    void hideBanner(const std::string&) override {}
    void createMRec(const std::string&, AdViewPosition) override {}
    void showMRec(const std::string&) override {}
    void hideMRec(const std::string&) override {}
    void loadInterstitial(const std::string&) override {}
    bool isInterstitialReady(const std::string&) const override { return false; }
    void showInterstitial(const std::string&, const std::string&, const std::string&) override {}
    void loadRewardedAd(const std::string&) override {}
    bool isRewardedAdReady(const std::string&) const override { return false; }
    void showRewardedAd(const std::string&, const std::string&, const std::string&) override {}
};

struct AdSdkSlot {
    std::unique_ptr<AdSdk> service = std::make_unique<IdleAdSdk>();
};
std::unique_ptr<AdSdk>& slot() {
    return Runtime::current().state<AdSdkSlot>().service;
}

}  // namespace

void AdSdk::post(std::function<void()> fn) {
    std::weak_ptr<const int> alive = alive_;
    MainThread::post([alive, fn = std::move(fn)] {
        if (!alive.expired()) fn();
    });
}

AdSdk& AdSdk::current() {
    return *slot();
}

void AdSdk::install(std::unique_ptr<AdSdk> sdk) {
    slot() = sdk ? std::move(sdk) : std::make_unique<IdleAdSdk>();
    MainThread::ensure();
}

}  // namespace tricklet
