#include "game/panels/ClearPanelCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

namespace tricklet {

TRICKLET_REGISTER(ClearPanelCtrl);

void ClearPanelCtrl::reflect(Reflect<ClearPanelCtrl>& r) { r.call("hidePanel", &ClearPanelCtrl::hidePanel); }

void ClearPanelCtrl::showPanel(bool /*isClearFirstTime*/) { gameObject().setActive(true); }

void ClearPanelCtrl::hidePanel() { gameObject().setActive(false); }

void ClearPanelCtrl::setPanel(bool isOn, bool isClearFirstTime, bool /*isCompFirstTime*/) {
    if (isOn)
        showPanel(isClearFirstTime);
    else
        hidePanel();
}

}  // namespace tricklet
