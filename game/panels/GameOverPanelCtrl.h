#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/ReflectFwd.h"
#include "engine/ui/Graphics.h"
#include "game/core/PanelViews.h"

namespace tricklet {

class GameObject;

// The game-over panel: stage select, retry, and the hint list over it; the
// stage-complete badge when this ending completed the stage.
class GameOverPanelCtrl : public GameOverPanelView {
  public:
    static void reflect(Reflect<GameOverPanelCtrl>& r);

    Ref<Button> stageSelectBtn;
    Ref<Button> retryBtn;
    Ref<Button> hintBtn;
    Ref<GameObject> completeWrap;
    Ref<GameObject> MenuUI;
    Ref<GameObject> GameUI;
    Ref<GameObject> MissionText;

    void setPanel(bool isOn, bool isComplete) override;
    void showPanel();
    void hidePanel();
    // Run by the scene once per showing, after showPanel.
    void showAd();

  protected:
    void start() override;
};

}  // namespace tricklet
