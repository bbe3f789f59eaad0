#pragma once
#include "engine/core/SingletonBehaviour.h"
#include "engine/ui/Graphics.h"
#include "game/core/PanelViews.h"

namespace tricklet {

class StageSelectPanelCtrl;

// The persistent owner of stage select and the full-screen fade. Every move between stage
// select, a stage and the title (except the title's own start) reloads a scene behind a
// 0.2 s fade out and in; a newer request cancels the one running, wherever it has got to.
class SystemUIManager : public SingletonBehaviour<SystemUIManager> {
  public:
    static void reflect(Reflect<SystemUIManager>& r);

    Ref<StageSelectPanelCtrl> stageSelectPanel;
    Ref<CanvasGroup> fadePanel;
    // Tells the player, once a run, when the saved progress could not be used as it was.
    Ref<CommonOkPanelView> storeNoticePanel;

    void gotoStageWithFade(int stageID);
    void gotoSelectWithFade();
    void gotoTitleWithFade();
    Routine FadeOut();
    Routine FadeIn();
    void HideBannerDelay();
    // True while a transition runs (the fade panel takes the touches meanwhile).
    bool IsTransitioning() const { return inTransition; }
    // The stage select panel's object (hidden or shown), or null: the main scene comes up on
    // it when no stage is chosen.
    const GameObject* stageSelectObject() const;

  protected:
    void Init() override;
    void start() override;

  private:
    void startTransition(Routine routine);
    Routine stageTransition(int stageID);
    Routine selectTransition();
    Routine titleTransition();

    float fadeTime = 0.2f;
    RoutineHandle cFade;
    bool inTransition = false;
};

}  // namespace tricklet
