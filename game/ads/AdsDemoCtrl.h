#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/ReflectFwd.h"
#include "engine/routine/Routine.h"

namespace tricklet {

class Button;
class Text;
class MRECPnlCtrl;

// The ads demo scene (`tricklet --ads-demo`): a button per kind of ad, and a tour that
// shows each in turn — banner, bottom rectangle, the rectangle panel, an interstitial and
// a rewarded video — waiting for the player to close the full-screen ones.
class AdsDemoCtrl : public Component {
  public:
    bool autoTour = true;
    Ref<Text> statusText;
    Ref<MRECPnlCtrl> mrecPnl;
    Ref<Button> bannerBtn, bottomBtn, rectBtn, insteBtn, rewardBtn;
    static void reflect(Reflect<AdsDemoCtrl>& r);

    void ToggleBanner();
    void ToggleBottom();
    void OpenRectPanel();
    void ShowInterstitial();
    void ShowRewarded();

  protected:
    void start() override;

  private:
    Routine tour();
    void status(const std::string& text);
    bool bannerOn_ = true;
    bool bottomOn_ = false;
    bool interstitialClosed_ = false;
    bool rewardedClosed_ = false;
    bool interstitialShown_ = false;
    bool rewardedShown_ = false;
};

}  // namespace tricklet
