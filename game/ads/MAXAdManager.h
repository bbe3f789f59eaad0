#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RuntimeRef.h"
#include "engine/data/ReflectFwd.h"

namespace tricklet {

class MAXBannerManager;
class MAXRectanManager;
class MAXRectanBottomManager;
class MAXInsteManager;
class MAXRewardManager;
class NoInternetPnlCtrl;

// The one way the game shows ads. It starts the ad SDK (or, offline, raises the
// no-internet panel first), sets up the five ad units once the SDK is ready, spaces the
// interstitials out, watches the network, and reports starts and resumes to attribution.
// It lives for the whole run; a copy in a scene loaded later removes itself.
class MAXAdManager : public Component {
  public:
    static inline RuntimeRef<MAXAdManager> Instance;

    bool doInitialize = true;
    Ref<MAXBannerManager> bannerManager;
    Ref<MAXRectanManager> rectanManager;
    Ref<MAXRectanBottomManager> rectanBottomManager;
    Ref<MAXInsteManager> insteManager;
    Ref<MAXRewardManager> rewardManager;
    int insteCount = 1;
    int crntCount = 0;
    float insteInterval = 20;
    float crntInsteInterval = 0;
    float internetInterval = 3;
    float crntInternetInterval = 0;
    Ref<NoInternetPnlCtrl> noInternetPnl;
    bool IsRSMode = false;
    bool LoadIsDone = false;

    static void reflect(Reflect<MAXAdManager>& r);

    void ShowBanner();
    void HideBanner();
    void ShowRectangle();
    void HideRectangle();
    void ShowRectangleBottom();
    void HideRectangleBottom();
    void AddInsteCount();
    void ShowInterstitial();
    void resetInsteTimer() { crntInsteInterval = 0; }
    void ShowRewardedAd(std::function<void()> callback);
    void OnRewarded();
    static bool CheckInternet();
    void LoadAd();
    void TenjinConnect();
    bool CanShowInste() const;

    void onApplicationPause(bool pause) override;

  protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

  private:
    void OnSdkInitialized();
    void showNoInternetPanel();

    std::function<void()> callback;
    bool readySubscribed_ = false;
};

}  // namespace tricklet
