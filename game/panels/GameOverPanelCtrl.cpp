#include "game/panels/GameOverPanelCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

namespace tricklet {

TRICKLET_REGISTER(GameOverPanelCtrl);

void GameOverPanelCtrl::reflect(Reflect<GameOverPanelCtrl>& r) {
    r.field("completeWrap", &GameOverPanelCtrl::completeWrap);
    r.call("showPanel", &GameOverPanelCtrl::showPanel).call("hidePanel", &GameOverPanelCtrl::hidePanel);
}

void GameOverPanelCtrl::setPanel(bool isOn, bool isComplete) {
    if (isOn)
        showPanel();
    else
        hidePanel();
    if (completeWrap) completeWrap->setActive(isComplete);
}

void GameOverPanelCtrl::showPanel() { gameObject().setActive(true); }

void GameOverPanelCtrl::hidePanel() { gameObject().setActive(false); }

}  // namespace tricklet
