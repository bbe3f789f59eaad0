#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/data/ReflectFwd.h"
#include "engine/services/AdSdk.h"

namespace tricklet {

// The rewarded unit: keeps one video loaded or loading, shows it on request (or opens the
// stage's no-stock panel), and hands the reward to MAXAdManager.
class MAXRewardManager : public Component {
  public:
    int retryAttempt = 0;

    MAXRewardManager();
    static void reflect(Reflect<MAXRewardManager>& r);

    void InitializeRewardedAds();
    void LoadRewardedAd();
    void ShowRewardedAd();

    void OnRewardedAdLoadedEvent(const std::string& adUnitId);
    void OnRewardedAdFailedEvent(const std::string& adUnitId, const AdSdk::ErrorInfo& errorCode);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId,
                                          const AdSdk::ErrorInfo& errorCode);
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId);
    void OnRewardedAdClickedEvent(const std::string& adUnitId);
    void OnRewardedAdDismissedEvent(const std::string& adUnitId);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const AdSdk::Reward& reward);

    const std::string& adUnitId() const { return rewardedAdUnitId; }

  private:
    std::string rewardedAdUnitId;
};

}  // namespace tricklet
