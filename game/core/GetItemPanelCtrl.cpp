/*
 * Opens and closes the panel by switching its own game object, and publishes the state through
 * isShowing. showPanel dresses the picture from the item's display values before the object goes
 * active; a click on the close button ends in the same hidePanel that is registered as a call.
 */
#include "game/core/GetItemPanelCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "game/core/SpriteManager.h"
#include "game/core/StageManager.h"

namespace tricklet {

void GetItemPanelCtrl::reflect(Reflect<GetItemPanelCtrl>& r) {
    r.field("closeBtn", &GetItemPanelCtrl::closeBtn)
        .field("itemImg", &GetItemPanelCtrl::itemImg)
        .field("isShowing", &GetItemPanelCtrl::isShowing);
    r.call("hidePanel", &GetItemPanelCtrl::hidePanel);
}

void GetItemPanelCtrl::start() {
    if (!closeBtn) return;
    closeBtn->OnClick().subscribe(*this, [this] {
        if (auto* manager = StageManager::Instance()) manager->playSE("btn");
        hidePanel();
    });
}

void GetItemPanelCtrl::showPanel(const ItemPtr& item) {
    if (auto* manager = StageManager::Instance()) manager->playSE("getitem");
    // Set before the object goes active, while hidePanel clears it after the object is off, so the
    // flag covers the whole time the panel is up.
    isShowing = true;
    // Without an item or an image the panel still opens, with the picture it had before.
    if (item && itemImg) {
        RectTransform& rt = itemImg->rectTransform();
        rt.rotation = item->rotationOnItemPanel;
        rt.localScale = {item->scaleOnGetItem, item->scaleOnGetItem};
        if (auto* sprites = SpriteManager::Instance())
            itemImg->sprite = sprites->getItemSprite(item->itemID);
    }
    gameObject().setActive(true);
}

void GetItemPanelCtrl::hidePanel() {
    gameObject().setActive(false);
    isShowing = false;
}

}  // namespace tricklet
