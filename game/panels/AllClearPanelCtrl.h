#pragma once
#include "engine/core/Component.h"
#include "engine/data/ReflectFwd.h"
#include "engine/ui/Graphics.h"
#include "game/core/PanelViews.h"

namespace tricklet {

// Congratulations after the first clear of the last stage. OK opens the store page of the
// app the cross-promotion currently shows, if there is one, and returns to stage select.
class AllClearPanelCtrl : public AllClearPanelView {
  public:
    static void reflect(Reflect<AllClearPanelCtrl>& r);

    Ref<Button> okBtn;

    void showPanel() override;
    void hidePanel();

  protected:
    void start() override;
};

}  // namespace tricklet
