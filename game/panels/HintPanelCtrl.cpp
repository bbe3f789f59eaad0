/*
 * Displays the hint text it is given, and on OK has StageManager open the hint list before it
 * hides itself.
 */
#include "game/panels/HintPanelCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "game/core/StageManager.h"
#include "game/flow/AdCalls.h"

namespace tricklet {

void HintPanelCtrl::reflect(Reflect<HintPanelCtrl>& r) {
    r.base<HintPanelView>();
    r.field("hintText", &HintPanelCtrl::hintText).field("okBtn", &HintPanelCtrl::okBtn);
    r.call("showPanel", &HintPanelCtrl::showPanel).call("hidePanel", &HintPanelCtrl::hidePanel);
}

void HintPanelCtrl::start() {
    if (!okBtn) return;
    // The list plays the button sound itself when it reopens.
    okBtn->OnClick().subscribe(*this, [this] {
        // Without a StageManager no list opens, but the panel still closes.
        if (auto* manager = StageManager::Instance()) manager->ShowHintListPanel();
        hidePanel();
    });
}

void HintPanelCtrl::showPanel(std::string hint) {
    // Opening plays the button sound here, so whoever opens the panel does not need to play it for
    // the tap.
    playUiSE("btn");
    if (hintText) hintText->text = std::move(hint);
    gameObject().setActive(true);
}

void HintPanelCtrl::hidePanel() {
    gameObject().setActive(false);
}

}  // namespace tricklet
