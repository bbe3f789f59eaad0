#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/data/ReflectFwd.h"
#include "engine/ui/Graphics.h"
#include "game/core/PanelViews.h"

namespace tricklet {

// The in-game menu: close, the hint list, back to stage select, and sound on or off.
class MenuPanelCtrl : public MenuPanelView {
  public:
    static void reflect(Reflect<MenuPanelCtrl>& r);

    Ref<Button> closeBtn;
    Ref<Button> getHintBtn;
    Ref<Button> stageSelectBtn;
    Ref<Button> soundBtn;
    std::string soundOn;  // sprites, "icon:NAME" or "art:PATH"
    std::string soundOff;
    Ref<Image> soundImg;

    void showPanel() override;
    void hidePanel();
    void updateSoundIcon();

  protected:
    void start() override;
};

}  // namespace tricklet
