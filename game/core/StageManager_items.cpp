// The inventory bar and dragging an item out of it.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/core/GetItemPanelCtrl.h"
#include "game/core/ItemBtnCtrl.h"
#include "game/core/LanguageRule.h"
#include "game/core/SpriteManager.h"
#include "game/core/StageManager.h"
#include "game/panels/CommonOkPanelCtrl.h"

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
    const ItemPtr held = item;
    if (held) {
        auto it = std::find(crntItemList.begin(), crntItemList.end(), held);
        if (it != crntItemList.end()) crntItemList.erase(it);
        if (held == crntDragItem) {
            setDraggedItemImg(false);
            crntDragItem.reset();
        }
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
    slot->OnBeginDragItem().subscribe(*this, [this, index](Vec2) { onBeginDragItem(index); });
    slot->OnDragItem().subscribe(*this, [this](Vec2 world) { onDragItem(world); });
    slot->OnEndDragItem().subscribe(*this, [this] { onEndDragItem(); });
    slot->OnDropItem().subscribe(*this, [this, index] { onDropItem(index); });
}

void StageManager::onBeginDragItem(int index) {
    if (index < 0 || index >= static_cast<int>(itemBtns.size()) || !itemBtns[index]) return;
    crntDragItem = itemBtns[index]->thisItem;
    if (!crntDragItem) return;
    Debug::log(crntDragItem->itemName + "をドラッグしました");
    setDraggedItemImg(true);
}

void StageManager::onDragItem(Vec2 world) {
    if (DraggedItemImg) DraggedItemImg->rectTransform().setPosition(world);
}

void StageManager::onEndDragItem() {
    setDraggedItemImg(false);
    crntDragItem.reset();
}

void StageManager::onDropItem(int index) {
    Debug::log("itemBtn[" + std::to_string(index) + "]にドロップされました");
}

}  // namespace tricklet
