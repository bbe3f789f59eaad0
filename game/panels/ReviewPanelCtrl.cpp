/*
 * Wires the two buttons of a store-page prompt. Both play the click sound and put the panel away
 * through hidePanel; the OK button then opens the market address built from the running app's own
 * identifier.
 */
#include "game/panels/ReviewPanelCtrl.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "engine/services/UrlOpener.h"
#include "game/flow/AdCalls.h"

namespace tricklet {

void ReviewPanelCtrl::reflect(Reflect<ReviewPanelCtrl>& r) {
    r.field("okBtn", &ReviewPanelCtrl::okBtn).field("closeBtn", &ReviewPanelCtrl::closeBtn);
    r.call("hidePanel", &ReviewPanelCtrl::hidePanel);
}

void ReviewPanelCtrl::start() {
    // Either button may be left unset in the scene; the panel then just lacks that way out.
    if (okBtn)
        okBtn->OnClick().subscribe(*this, [this] {
            playUiSE("btn");
            hidePanel();
            UrlOpener::current().openURL("market://details?id=" + Application::identifier());
        });
    if (closeBtn)
        closeBtn->OnClick().subscribe(*this, [this] {
            playUiSE("btn");
            hidePanel();
        });
}

void ReviewPanelCtrl::hidePanel() {
    gameObject().setActive(false);
}

}  // namespace tricklet
