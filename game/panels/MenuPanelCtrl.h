#pragma once
#include "engine/core/Component.h"
#include "engine/data/ReflectFwd.h"

namespace tricklet {

// The in-game menu, as far as the stage core opens it: shown and hidden. Its buttons and
// sound icon belong to the menu work.
class MenuPanelCtrl : public Component {
public:
    static void reflect(Reflect<MenuPanelCtrl>& r);
    void showPanel();
    void hidePanel();
};

}  // namespace tricklet
