#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/data/ReflectFwd.h"
#include "engine/ui/Graphics.h"
#include "game/core/PanelViews.h"

namespace tricklet {

// A message box with one close button (the full inventory bar says so through it).
class CommonOkPanelCtrl : public CommonOkPanelView {
  public:
    static void reflect(Reflect<CommonOkPanelCtrl>& r);

    Ref<Button> closeBtn;
    Ref<Text> messageText;

    void showPanel(std::string msg) override;
    void hidePanel();

  protected:
    void start() override;
};

}  // namespace tricklet
