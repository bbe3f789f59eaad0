#include "game/panels/HintListPanelCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

namespace tricklet {

TRICKLET_REGISTER(HintListPanelCtrl);

void HintListPanelCtrl::reflect(Reflect<HintListPanelCtrl>& r) { r.call("hidePanel", &HintListPanelCtrl::hidePanel); }

void HintListPanelCtrl::showPanel(std::vector<bool> hintFlag) {
    crntHintFlag = std::move(hintFlag);
    gameObject().setActive(true);
}

void HintListPanelCtrl::hidePanel() { gameObject().setActive(false); }

}  // namespace tricklet
