/*
 * Opens and closes the congratulations panel; ClearPanelCtrl opens it through StageManager. The OK
 * handler closes the panel first, then opens the store and fades to stage select.
 */
#include "game/panels/AllClearPanelCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "game/ads/AdManager.h"
#include "game/flow/AdCalls.h"
#include "game/flow/SystemUIManager.h"

namespace tricklet {

void AllClearPanelCtrl::reflect(Reflect<AllClearPanelCtrl>& r) {
    r.base<AllClearPanelView>();
    r.field("okBtn", &AllClearPanelCtrl::okBtn);
    r.call("showPanel", &AllClearPanelCtrl::showPanel)
        .call("hidePanel", &AllClearPanelCtrl::hidePanel);
}

void AllClearPanelCtrl::start() {
    if (!okBtn) return;
    okBtn->OnClick().subscribe(*this, [this] {
        hidePanel();
        playUiSE("btn");
        // Both managers are optional here: without an AdManager the store is skipped, and without
        // a SystemUIManager the panel just closes.
        if (AdManager::HasInstance()) AdManager::Instance()->JumpToStoreURL();
        if (auto* systemUI = SystemUIManager::Instance()) systemUI->gotoSelectWithFade();
    });
}

void AllClearPanelCtrl::showPanel() {
    playUiSE("congratu");
    gameObject().setActive(true);
}

void AllClearPanelCtrl::hidePanel() {
    gameObject().setActive(false);
}

}  // namespace tricklet
