#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/data/ReflectFwd.h"
#include "engine/ui/Graphics.h"

namespace tricklet {

class GameObject;

// The how-to-play panel: an animated sequence that stops at each page until "next", and
// ends with a replay and a dismiss button. On the first stage a tap hint follows 3 s
// after the panel closes.
class TutorialPanelCtrl : public Component {
  public:
    static void reflect(Reflect<TutorialPanelCtrl>& r);

    Ref<Animator> tutoAnim;
    Ref<Button> againBtn;
    Ref<Button> onBtn;
    Ref<Button> closeBtn;
    Ref<Button> nextBtn;
    // Stage 0's tap hint, which that stage hands over when it starts.
    Ref<GameObject> Stage0TapTutoObj;

    void showPanel();
    void hidePanel();
    void ShowStage0TapTuto();
    // The sequence calls these at its pages.
    void PauseAnimation();
    void ResumeAnimation();

  protected:
    void start() override;
    void onEnable() override;

  private:
    static constexpr Trigger kAgain{"again"};
    void setNextLive(bool live);
};

}  // namespace tricklet
