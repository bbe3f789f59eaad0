#pragma once
#include "engine/core/Component.h"
#include "engine/data/ReflectFwd.h"
#include "engine/ui/Graphics.h"
#include "game/core/PanelViews.h"

namespace tricklet {

// The clear panel: stage select, retry and next stage. It decides whether the bottom
// rectangle ad comes with it, counts the result towards the next interstitial, opens the
// all-clear panel after the first clear of the last stage, and asks once per install for a
// store review after a clear of one of the later stages.
class ClearPanelCtrl : public ClearPanelView {
  public:
    static void reflect(Reflect<ClearPanelCtrl>& r);

    static constexpr int kLastStage = 19;
    static constexpr int kFirstReviewStage = 13;

    Ref<Button> stageSelectBtn;
    Ref<Button> retryBtn;
    Ref<Button> nextBtn;
    Ref<Text> retryBtnText;
    Ref<GameObject> reviewPanel;
    Ref<GameObject> MenuUI;
    Ref<GameObject> GameUI;
    Ref<GameObject> MissionText;

    void showPanel(bool isClearFirstTime) override;
    void hidePanel() override;
    void setPanel(bool isOn, bool isClearFirstTime, bool isCompFirstTime);
    // Run by the scene once per showing, after showPanel.
    void showAd();
    void CheckReview();
    void showAllClearPanel();
    void ShowReview();

  protected:
    void start() override;

  private:
    void setRetryCaption(int stageID);
    Routine RequestReviewAndroid();

    bool withRectangle = true;
    bool allClearFlag = false;
};

}  // namespace tricklet
