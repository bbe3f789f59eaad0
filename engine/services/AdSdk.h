#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/reactive/Subject.h"

namespace tricklet {

// The ad mediation SDK as the game sees it: one SDK key, an initialisation that reports
// when it is done, and four kinds of ad unit, each named by its unit identifier. Every
// notification is emitted on the main thread during Engine::tick (see MainThread), never
// from inside the call that caused it.
class AdSdk {
  public:
    enum class AdViewPosition { BottomCenter, Centered };

    // What the SDK reports once it is ready; the game looks at none of it.
    struct SdkConfiguration {
        bool consentGranted = false;
        std::string countryCode;
    };
    struct Reward {
        std::string label;
        int amount = 0;
    };
    struct ErrorInfo {
        int code = 0;
        std::string message;
    };

    // Error codes the implementations report.
    static constexpr int kErrorNoFill = 204;
    static constexpr int kErrorNetwork = -1009;
    static constexpr int kErrorNotReady = -24;
    static constexpr int kErrorDisplay = -23;

    virtual ~AdSdk() = default;

    // The SDK in use; an SDK that never becomes ready until one is installed.
    static AdSdk& current();
    // Replaces the SDK in use (null restores the idle one) and returns nothing of the old.
    static void install(std::unique_ptr<AdSdk> sdk);

    virtual void setSdkKey(const std::string& key) = 0;
    virtual void initializeSdk() = 0;
    virtual bool isInitialized() const = 0;
    // Whether the user has granted consent to personalised ads. The game never sets it.
    virtual bool hasUserConsent() const = 0;

    virtual void createBanner(const std::string& adUnitId, AdViewPosition position) = 0;
    virtual void showBanner(const std::string& adUnitId) = 0;
    virtual void hideBanner(const std::string& adUnitId) = 0;

    virtual void createMRec(const std::string& adUnitId, AdViewPosition position) = 0;
    virtual void showMRec(const std::string& adUnitId) = 0;
    virtual void hideMRec(const std::string& adUnitId) = 0;

    virtual void loadInterstitial(const std::string& adUnitId) = 0;
    virtual bool isInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void showInterstitial(const std::string& adUnitId, const std::string& placement,
                                  const std::string& customData) = 0;

    virtual void loadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool isRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void showRewardedAd(const std::string& adUnitId, const std::string& placement,
                                const std::string& customData) = 0;

    // Notifications.
    Stream<SdkConfiguration> OnSdkInitializedEvent() const { return sdkInitialized_.stream(); }

    Stream<std::string> OnInterstitialLoadedEvent() const { return interLoaded_.stream(); }
    Stream<std::string, ErrorInfo> OnInterstitialLoadFailedEvent() const {
        return interLoadFailed_.stream();
    }
    Stream<std::string, ErrorInfo> OnInterstitialAdFailedToDisplayEvent() const {
        return interDisplayFailed_.stream();
    }
    Stream<std::string> OnInterstitialDisplayedEvent() const { return interDisplayed_.stream(); }
    Stream<std::string> OnInterstitialHiddenEvent() const { return interHidden_.stream(); }

    Stream<std::string> OnRewardedAdLoadedEvent() const { return rewLoaded_.stream(); }
    Stream<std::string, ErrorInfo> OnRewardedAdLoadFailedEvent() const {
        return rewLoadFailed_.stream();
    }
    Stream<std::string, ErrorInfo> OnRewardedAdFailedToDisplayEvent() const {
        return rewDisplayFailed_.stream();
    }
    Stream<std::string> OnRewardedAdDisplayedEvent() const { return rewDisplayed_.stream(); }
    Stream<std::string> OnRewardedAdClickedEvent() const { return rewClicked_.stream(); }
    Stream<std::string> OnRewardedAdHiddenEvent() const { return rewHidden_.stream(); }
    Stream<std::string, Reward> OnRewardedAdReceivedRewardEvent() const {
        return rewReward_.stream();
    }

  protected:
    // Queues `fn` for the main thread; it is dropped if this SDK has been replaced by then.
    void post(std::function<void()> fn);

    // Implementations emit these only from the main thread, inside a frame (see post).
    Subject<SdkConfiguration> sdkInitialized_;
    Subject<std::string> interLoaded_;
    Subject<std::string, ErrorInfo> interLoadFailed_;
    Subject<std::string, ErrorInfo> interDisplayFailed_;
    Subject<std::string> interDisplayed_;
    Subject<std::string> interHidden_;
    Subject<std::string> rewLoaded_;
    Subject<std::string, ErrorInfo> rewLoadFailed_;
    Subject<std::string, ErrorInfo> rewDisplayFailed_;
    Subject<std::string> rewDisplayed_;
    Subject<std::string> rewClicked_;
    Subject<std::string> rewHidden_;
    Subject<std::string, Reward> rewReward_;

  private:
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace tricklet
