#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/ReflectFwd.h"

namespace tricklet {

class Button;
class Text;
class RectTransform;

// The house ads on screen: a keep-alive canvas above everything (content/ads/HouseAds.json)
// holding the banner, the two rectangles and the two full-screen formats. It only shows
// and times the creatives; HouseAdSdk decides what is loaded and reports to the game.
class HouseAdOverlay : public Component {
  public:
    enum class View { Banner, MRecCentered, MRecBottom };

    Ref<GameObject> banner, mrecCentered, mrecBottom;
    Ref<GameObject> interstitial, interstitialTimerBadge;
    Ref<Button> interstitialCloseBtn;
    Ref<Text> interstitialTimer;
    Ref<GameObject> rewarded, rewardedDone;
    Ref<Button> rewardedCloseBtn;
    Ref<Text> rewardedCountdown;
    Ref<RectTransform> rewardedProgress, rewardedIcon;

    static void reflect(Reflect<HouseAdOverlay>& r);

    void setVisible(View view, bool on);
    bool isVisible(View view) const;

    // A full-screen ad. `onClosed` runs when the player closes it; a rewarded one calls
    // `onReward` first, once `length` seconds have been watched.
    void playInterstitial(float closeDelay, std::function<void()> onClosed);
    void playRewarded(float length, std::function<void()> onReward, std::function<void()> onClosed);
    bool isPlaying() const { return session_ != Session::None; }
    // What the close buttons do; ignored while an interstitial cannot be closed yet.
    void PushCloseBtn();

  protected:
    void start() override;
    void update() override;

  private:
    enum class Session { None, Interstitial, Rewarded };
    GameObject* viewObject(View view) const;
    void refreshInterstitial();
    void refreshRewarded();

    Session session_ = Session::None;
    float elapsed_ = 0;
    float length_ = 0;
    bool rewardGiven_ = false;
    std::function<void()> onReward_, onClosed_;
};

}  // namespace tricklet
