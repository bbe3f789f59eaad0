#include "game/core/RoomObjBtnCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "game/core/StageManager.h"

namespace tricklet {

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

namespace {
// The live stage manager while the player holds an item selected by a tap, else null.
StageManager* selecting() {
    auto* manager = StageManager::HasInstance() ? StageManager::Instance() : nullptr;
    return manager && manager->HasSelectedItem() ? manager : nullptr;
}
}  // namespace

// A hidden object gets no touches from the event system; a disabled component stays quiet too.
// With an item selected, a tap here is that item's drop and not a tap (nor a press).
void RoomObjBtnCtrl::onPointerClick(const PointerEvent&) {
    if (!isActiveAndEnabled()) return;
    if (auto* manager = selecting()) {
        manager->useSelectedItemOn(*this);
        return;
    }
    onClickSbj.onNext();
}

void RoomObjBtnCtrl::onPointerDown(const PointerEvent&) {
    if (isActiveAndEnabled() && !selecting()) onDownSbj.onNext();
}

void RoomObjBtnCtrl::onDrop(const PointerEvent&) {
    deliverDrop();
}

// A drop means an item arrives. A finger let go after dragging nothing (a drag begun on an
// empty slot, or on no slot at all) brings none, so the object hears nothing: otherwise a
// handler that acts before it looks at the item would act on thin air.
void RoomObjBtnCtrl::deliverDrop() {
    const auto* manager = StageManager::HasInstance() ? StageManager::Instance() : nullptr;
    if (!manager || !manager->HasDragItem()) return;
    if (isActiveAndEnabled()) onDropItemSbj.onNext();
}

}  // namespace tricklet
