#include "game/panels/AllClearPanelCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

namespace tricklet {

TRICKLET_REGISTER(AllClearPanelCtrl);

void AllClearPanelCtrl::reflect(Reflect<AllClearPanelCtrl>& r) {
    r.call("showPanel", &AllClearPanelCtrl::showPanel).call("hidePanel", &AllClearPanelCtrl::hidePanel);
}

void AllClearPanelCtrl::showPanel() { gameObject().setActive(true); }

void AllClearPanelCtrl::hidePanel() { gameObject().setActive(false); }

}  // namespace tricklet
