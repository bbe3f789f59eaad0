#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/data/ReflectFwd.h"
#include "engine/services/AdSdk.h"

namespace tricklet {

// The interstitial unit: keeps one interstitial loaded or loading at all times, backing
// off exponentially after failed loads.
class MAXInsteManager : public Component {
  public:
    int retryAttempt = 0;

    MAXInsteManager();
    static void reflect(Reflect<MAXInsteManager>& r);

    void InitializeInterstitialAds();
    void LoadInterstitial();
    void ShowInterstitial();

    void OnInterstitialLoadedEvent(const std::string& adUnitId);
    void OnInterstitialFailedEvent(const std::string& adUnitId, const AdSdk::ErrorInfo& errorCode);
    void InterstitialFailedToDisplayEvent(const std::string& adUnitId,
                                          const AdSdk::ErrorInfo& errorCode);
    void OnInterstitialDismissedEvent(const std::string& adUnitId);

    const std::string& adUnitId() const { return interstitialAdUnitId; }

  private:
    std::string interstitialAdUnitId;
};

}  // namespace tricklet
