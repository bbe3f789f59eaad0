#include "game/core/RoomObjBtnCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

namespace tricklet {

TRICKLET_REGISTER(RoomObjBtnCtrl);

void RoomObjBtnCtrl::reflect(Reflect<RoomObjBtnCtrl>& r) {
    r.field("objName", &RoomObjBtnCtrl::objName);
    r.call("show", &RoomObjBtnCtrl::show).call("hide", &RoomObjBtnCtrl::hide);
}

void RoomObjBtnCtrl::show() {
    gameObject().setActive(true);
}
void RoomObjBtnCtrl::hide() {
    gameObject().setActive(false);
}

// A hidden object gets no touches from the event system; a disabled component stays quiet too.
void RoomObjBtnCtrl::onPointerClick(const PointerEvent&) {
    if (isActiveAndEnabled()) onClickSbj.onNext();
}

void RoomObjBtnCtrl::onPointerDown(const PointerEvent&) {
    if (isActiveAndEnabled()) onDownSbj.onNext();
}

void RoomObjBtnCtrl::onDrop(const PointerEvent&) {
    if (isActiveAndEnabled()) onDropItemSbj.onNext();
}

}  // namespace tricklet
