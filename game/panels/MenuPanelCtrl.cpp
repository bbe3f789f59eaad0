#include "game/panels/MenuPanelCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

namespace tricklet {

TRICKLET_REGISTER(MenuPanelCtrl);

void MenuPanelCtrl::reflect(Reflect<MenuPanelCtrl>& r) {
    r.call("showPanel", &MenuPanelCtrl::showPanel).call("hidePanel", &MenuPanelCtrl::hidePanel);
}

void MenuPanelCtrl::showPanel() { gameObject().setActive(true); }

void MenuPanelCtrl::hidePanel() { gameObject().setActive(false); }

}  // namespace tricklet
