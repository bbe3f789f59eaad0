// The inventory bar and dragging an item out of it.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/core/GetItemPanelCtrl.h"
#include "game/core/ItemBtnCtrl.h"
#include "game/core/LanguageRule.h"
#include "game/core/RoomObjBtnCtrl.h"
#include "game/core/SpriteManager.h"
#include "game/core/StageManager.h"

namespace tricklet {

namespace {
const std::string kFullJa = "持ち物がいっぱいです";
const std::string kFullZh = "过多的物品。";
const std::string kFullEn = "Too many items.";
}  // namespace

bool StageManager::addItem(int itemID) {
    if (!CanGetItem()) {
        if (commonOkPanel) commonOkPanel->showPanel(localText(kFullJa, kFullZh, kFullEn));
        return false;
    }
    ItemPtr item = Item::make(itemID);
    crntItemList.push_back(item);
    updateItemBtns();
    if (getItemPanel) getItemPanel->showPanel(item);
    return true;
}

void StageManager::removeItem(const ItemPtr& item) {
    // Hold the record: `item` may be crntDragItem itself, which is cleared below.
    const ItemPtr held = item;  // NOLINT(performance-unnecessary-copy-initialization)
    if (held) {
        auto it = std::find(crntItemList.begin(), crntItemList.end(), held);
        if (it != crntItemList.end()) crntItemList.erase(it);
        if (held == crntDragItem) {
            setDraggedItemImg(false);
            crntDragItem.reset();
        }
        if (held == selectedItem) selectedItem.reset();
    }
    updateItemBtns();
}

void StageManager::removeCrntItem() {
    removeItem(crntDragItem);
}

bool StageManager::hasItem(int itemID) const {
    return std::any_of(crntItemList.begin(), crntItemList.end(),
                       [&](const ItemPtr& i) { return i->itemID == itemID; });
}

void StageManager::updateItemBtns() {
    for (size_t i = 0; i < itemBtns.size(); ++i) {
        if (!itemBtns[i]) continue;
        if (i < crntItemList.size())
            itemBtns[i]->setItemBtn(crntItemList[i]);
        else
            itemBtns[i]->initItemBtn();
        itemBtns[i]->setSelected(i < crntItemList.size() && crntItemList[i] == selectedItem &&
                                 selectedItem);
    }
}

void StageManager::setDraggedItemImg(bool isOn) {
    if (!DraggedItemImg) return;
    if (isOn && crntDragItem) {
        RectTransform& rt = DraggedItemImg->rectTransform();
        rt.rotation = crntDragItem->rotationOnItemPanel;
        rt.localScale = {crntDragItem->scaleOnDrag, crntDragItem->scaleOnDrag};
        if (auto* sprites = SpriteManager::Instance())
            DraggedItemImg->sprite = sprites->getItemSprite(crntDragItem->spriteID);
    }
    DraggedItemImg->gameObject().setActive(isOn && crntDragItem);
}

void StageManager::wireItemBtn(int index) {
    ItemBtnCtrl* slot = itemBtns[index].get();
    if (!slot) return;
    slot->OnClick().subscribe(*this, [this, index] { onTapItem(index); });
    slot->OnBeginDragItem().subscribe(*this, [this, index](Vec2) { onBeginDragItem(index); });
    slot->OnDragItem().subscribe(*this, [this](Vec2 world) { onDragItem(world); });
    slot->OnEndDragItem().subscribe(*this, [this] { onEndDragItem(); });
    slot->OnDropItem().subscribe(*this, [this, index] { onDropItem(index); });
}

void StageManager::onBeginDragItem(int index) {
    if (index < 0 || index >= static_cast<int>(itemBtns.size()) || !itemBtns[index]) return;
    crntDragItem = itemBtns[index]->thisItem;
    if (!crntDragItem) return;
    endItemSelection();  // a drag is the other way of using an item
    if (DraggedItemImg) Tween::killTweensOf(DraggedItemImg->rectTransform());
    Debug::log(crntDragItem->itemName + "をドラッグしました");
    setDraggedItemImg(true);
}

void StageManager::onDragItem(Vec2 world) {
    if (DraggedItemImg) DraggedItemImg->rectTransform().setPosition(world);
}

void StageManager::onEndDragItem() {
    const ItemPtr dropped = std::move(crntDragItem);
    crntDragItem.reset();
    if (!glideBack(dropped)) setDraggedItemImg(false);
}

// An item let go where nothing took it flies back to its slot rather than vanishing where
// the finger was. The drag itself is over at once: only the picture is still on its way.
bool StageManager::glideBack(const ItemPtr& item) {
    if (!item || !DraggedItemImg || !DraggedItemImg->gameObject().activeSelf()) return false;
    const auto it = std::find(crntItemList.begin(), crntItemList.end(), item);
    const size_t slot = static_cast<size_t>(it - crntItemList.begin());
    if (it == crntItemList.end() || slot >= itemBtns.size() || !itemBtns[slot]) return false;
    constexpr float kGlideBackSeconds = 0.18f;
    RectTransform& picture = DraggedItemImg->rectTransform();
    Tween::killTweensOf(picture);
    Tween::move(picture, itemBtns[slot]->rectTransform().position(), kGlideBackSeconds)
        .setEase(Ease::OutCubic)
        .onComplete([this] {
            if (!crntDragItem && DraggedItemImg) DraggedItemImg->gameObject().setActive(false);
        });
    return true;
}

// A tap on an occupied slot selects its item; a second tap on the same slot lets it go.
void StageManager::onTapItem(int index) {
    if (index < 0 || index >= static_cast<int>(itemBtns.size()) || !itemBtns[index]) return;
    const ItemPtr& item = itemBtns[index]->thisItem;
    if (!item) return;
    if (item == selectedItem) {
        endItemSelection();
        return;
    }
    selectedItem = item;
    Debug::log(selectedItem->itemName + "を選びました");
    updateItemBtns();
}

void StageManager::endItemSelection() {
    if (!selectedItem) return;
    selectedItem.reset();
    updateItemBtns();
}

bool StageManager::useSelectedItemOn(RoomObjBtnCtrl& target) {
    if (!selectedItem || crntDragItem) return false;
    // For the object's drop handlers this is a drop of the selected item: they read it as
    // the dragged item and consume it the same way.
    const ItemPtr item = selectedItem;
    crntDragItem = item;
    target.deliverDrop();
    crntDragItem.reset();
    endItemSelection();
    return true;
}

void StageManager::onPointerClick(const PointerEvent&) {
    endItemSelection();
}

void StageManager::onDropItem(int index) {
    Debug::log("itemBtn[" + std::to_string(index) + "]にドロップされました");
}

}  // namespace tricklet
