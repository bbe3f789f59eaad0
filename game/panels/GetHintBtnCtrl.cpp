/*
 * Draws one hint button in the state the list gives it and forwards taps as a stream.
 * HintListPanelCtrl sets the state with setBtn, listens to OnClick, and reads isWatched back to
 * choose between the hint and a video.
 */
#include "game/panels/GetHintBtnCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

namespace tricklet {

void GetHintBtnCtrl::reflect(Reflect<GetHintBtnCtrl>& r) {
    r.field("thisBtn", &GetHintBtnCtrl::thisBtn)
        .field("buttonImg", &GetHintBtnCtrl::buttonImg)
        .field("adImg", &GetHintBtnCtrl::adImg)
        .field("hintText", &GetHintBtnCtrl::hintText)
        .field("hintTextCenter", &GetHintBtnCtrl::hintTextCenter)
        .field("activeCol", &GetHintBtnCtrl::activeCol)
        .field("deactiveCol", &GetHintBtnCtrl::deactiveCol)
        .field("isWatched", &GetHintBtnCtrl::isWatched);
    r.call("hideBtn", &GetHintBtnCtrl::hideBtn);
}

// `isActive` drives colour and tapping, `watched` the captions: (true, false) offers a video with
// the ad mark, (true, true) shows the centred caption, (false, false) is greyed out.
void GetHintBtnCtrl::setBtn(bool isActive, bool watched) {
    if (thisBtn) thisBtn->interactable = isActive;
    isWatched = watched;
    if (buttonImg) buttonImg->color = isActive ? activeCol : deactiveCol;
    if (adImg) adImg->setActive(!watched);
    if (hintText) hintText->setActive(!watched);
    if (hintTextCenter) hintTextCenter->setActive(watched);
    gameObject().setActive(true);
}

void GetHintBtnCtrl::hideBtn() {
    gameObject().setActive(false);
}

void GetHintBtnCtrl::onPointerClick(const PointerEvent&) {
    // Without thisBtn no tap is passed on.
    if (thisBtn && thisBtn->interactable) onClickSbj.onNext();
}

}  // namespace tricklet
