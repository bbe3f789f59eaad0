/*
 * Switches a stage button between its open and locked look and forwards taps to its subscribers.
 * The Button's interactable flag, written by setBtn() and read back on a click, is the only record
 * of whether the stage is open; without a thisBtn no tap is passed on.
 */
#include "game/flow/StageSelectBtnCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

namespace tricklet {

void StageSelectBtnCtrl::reflect(Reflect<StageSelectBtnCtrl>& r) {
    r.field("thisBtn", &StageSelectBtnCtrl::thisBtn)
        .field("buttonImg", &StageSelectBtnCtrl::buttonImg)
        .field("numText", &StageSelectBtnCtrl::numText)
        .field("star", &StageSelectBtnCtrl::star)
        .field("lockImg", &StageSelectBtnCtrl::lockImg)
        .field("activeCol", &StageSelectBtnCtrl::activeCol)
        .field("deactiveCol", &StageSelectBtnCtrl::deactiveCol);
}

void StageSelectBtnCtrl::setBtn(bool isActive, bool isComplete) {
    if (thisBtn) thisBtn->interactable = isActive;
    if (numText) numText->gameObject().setActive(isActive);
    // A locked stage shows no number; the lock says why.
    if (lockImg) lockImg->setActive(!isActive);
    if (buttonImg) buttonImg->color = isActive ? activeCol : deactiveCol;
    // The star ignores isActive, so the caller must pass false for a locked stage.
    if (star) star->setActive(isComplete);
}

void StageSelectBtnCtrl::onPointerClick(const PointerEvent&) {
    if (thisBtn && thisBtn->interactable) onClickSbj.onNext();
}

}  // namespace tricklet
