#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/data/ReflectFwd.h"
#include "engine/ui/Graphics.h"
#include "game/core/PanelViews.h"

namespace tricklet {

// Shows one hint's text over the hint list; OK goes back to the list, refreshed, so the
// next hint can be asked for.
class HintPanelCtrl : public HintPanelView {
  public:
    static void reflect(Reflect<HintPanelCtrl>& r);

    Ref<Text> hintText;
    Ref<Button> okBtn;

    void showPanel(std::string hint) override;
    void hidePanel();

  protected:
    void start() override;
};

}  // namespace tricklet
