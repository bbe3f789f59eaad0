#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ReflectFwd.h"
#include "engine/ui/Graphics.h"
#include "game/core/PanelViews.h"

namespace tricklet {

class GetHintBtnCtrl;

// The list of the current stage's hints. Hint 0 is always available, each later one once
// the one before it is watched; an unwatched hint costs a rewarded video, a watched one
// opens at once. The flags are a snapshot taken when the list opens.
class HintListPanelCtrl : public HintListPanelView {
  public:
    static void reflect(Reflect<HintListPanelCtrl>& r);

    Ref<Button> closeBtn;
    std::vector<Ref<GetHintBtnCtrl>> getHintBtns;
    // The line over the buttons: the offer of a video, or (every hint open) how to reread.
    Ref<GameObject> videoNote;
    Ref<GameObject> allOpenNote;
    std::vector<bool> crntHintFlag;

    void showPanel(std::vector<bool> hintFlag) override;
    void hidePanel();
    void updateGetHintBtns();

  protected:
    void start() override;

  private:
    void onGetHint(int index);
};

}  // namespace tricklet
