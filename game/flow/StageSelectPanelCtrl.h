#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ReflectFwd.h"
#include "engine/ui/Graphics.h"

namespace tricklet {

class StageSelectBtnCtrl;

// Stage select, on the persistent system UI: one button per stage, open up to the highest
// playable stage, stars on the stages both complete and cleared, the completion rate, and
// the way back to the title. Shows the banner whenever it is shown.
class StageSelectPanelCtrl : public Component {
  public:
    static void reflect(Reflect<StageSelectPanelCtrl>& r);

    std::vector<Ref<StageSelectBtnCtrl>> stageSelBtns;
    Ref<Button> backBtn;
    Ref<Text> CompText;

    void showPanel();
    void hidePanel();
    void updateStageSelectBtns();
    void SetCompText();
    int GetCompleteRate() const;

  protected:
    void start() override;
};

}  // namespace tricklet
