#include "game/flow/StageSelectPanelCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

namespace tricklet {

TRICKLET_REGISTER(StageSelectPanelCtrl);

void StageSelectPanelCtrl::reflect(Reflect<StageSelectPanelCtrl>& r) {
    r.call("showPanel", &StageSelectPanelCtrl::showPanel).call("hidePanel", &StageSelectPanelCtrl::hidePanel);
}

void StageSelectPanelCtrl::showPanel() { gameObject().setActive(true); }

void StageSelectPanelCtrl::hidePanel() { gameObject().setActive(false); }

}  // namespace tricklet
