/*
 * Shows a message handed in by the caller until the close button or a hidePanel call puts it away.
 * Opening it again replaces the text.
 */
#include "game/panels/CommonOkPanelCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "game/flow/AdCalls.h"

namespace tricklet {

void CommonOkPanelCtrl::reflect(Reflect<CommonOkPanelCtrl>& r) {
    r.base<CommonOkPanelView>();
    r.field("closeBtn", &CommonOkPanelCtrl::closeBtn)
        .field("messageText", &CommonOkPanelCtrl::messageText);
    r.call("showPanel", &CommonOkPanelCtrl::showPanel)
        .call("hidePanel", &CommonOkPanelCtrl::hidePanel);
}

void CommonOkPanelCtrl::start() {
    // Without a close button nothing is subscribed, and the box closes only when hidePanel is
    // called from elsewhere.
    if (!closeBtn) return;
    closeBtn->OnClick().subscribe(*this, [this] {
        playUiSE("btn");  // also outside the main scene (the store notice)
        hidePanel();
    });
}

void CommonOkPanelCtrl::showPanel(std::string msg) {
    if (messageText) messageText->text = std::move(msg);
    gameObject().setActive(true);
}

void CommonOkPanelCtrl::hidePanel() {
    gameObject().setActive(false);
}

}  // namespace tricklet
