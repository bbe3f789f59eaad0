/*
 * Turns pointer events on one inventory slot into its streams, and keeps the slot's picture in
 * step with thisItem. A filled slot reports clicks and drags; on an empty one a click ends the
 * item selection instead, and drags are not reported. Drops are reported in both cases.
 */
#include "game/core/ItemBtnCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "game/core/SpriteManager.h"
#include "game/core/StageManager.h"

namespace tricklet {

void ItemBtnCtrl::reflect(Reflect<ItemBtnCtrl>& r) {
    r.field("thisRT", &ItemBtnCtrl::thisRT)
        .field("itemName", &ItemBtnCtrl::itemName)
        .field("itemImg", &ItemBtnCtrl::itemImg)
        .field("selectedImg", &ItemBtnCtrl::selectedImg);
    r.call("initItemBtn", &ItemBtnCtrl::initItemBtn);
}

void ItemBtnCtrl::initItemBtn() {
    thisItem.reset();
    if (itemImg) itemImg->gameObject().setActive(false);
}

void ItemBtnCtrl::setItemBtn(ItemPtr item) {
    if (!item) {
        initItemBtn();
        return;
    }
    thisItem = std::move(item);
    if (thisRT) {
        thisRT->rotation = thisItem->rotationOnItemPanel;
        thisRT->localScale = {thisItem->scaleOnItemPanel, thisItem->scaleOnItemPanel};
    }
    // The item is already held at this point, so a slot without an image still reports clicks and
    // drags.
    if (!itemImg) return;
    if (auto* sprites = SpriteManager::Instance())
        itemImg->sprite = sprites->getItemSprite(thisItem->spriteID);
    itemImg->gameObject().setActive(true);
}

void ItemBtnCtrl::setSelected(bool isSelected) {
    if (selectedImg) selectedImg->setActive(isSelected);
}

void ItemBtnCtrl::setItemAlpha(float a) {
    if (itemImg) itemImg->color = Color{1, 1, 1, a};
}

void ItemBtnCtrl::onPointerClick(const PointerEvent&) {
    auto* manager = StageManager::HasInstance() ? StageManager::Instance() : nullptr;
    // While an item is being dragged, a click neither selects this slot's item nor ends a
    // selection.
    if (manager && manager->HasDragItem()) return;
    if (thisItem)
        onClickSbj.onNext();
    else if (manager)
        manager->endItemSelection();  // an empty slot is an empty spot
}

void ItemBtnCtrl::onBeginDrag(const PointerEvent& e) {
    if (!thisItem) return;
    // The item seems lifted out of its slot while the drag picture follows the finger.
    setItemAlpha(0);
    onBeginDragSbj.onNext(e.world);
}

void ItemBtnCtrl::onDrag(const PointerEvent& e) {
    if (thisItem) onDragSbj.onNext(e.world);
}

void ItemBtnCtrl::onEndDrag(const PointerEvent&) {
    // Restored before the item is checked: the slot may have been emptied during the drag, and
    // since setItemBtn leaves the alpha alone, the next item put here would stay invisible.
    setItemAlpha(1);
    if (thisItem) onEndDragSbj.onNext();
}

void ItemBtnCtrl::onDrop(const PointerEvent&) {
    setItemAlpha(1);
    onDropSbj.onNext();
}

}  // namespace tricklet
