/*
 * Builds an item record from its ID, with the display values taken from ItemTable.
 */
#include "game/core/Item.h"

#include "game/core/ItemTable.h"

namespace tricklet {

std::shared_ptr<Item> Item::make(int itemID) {
    auto item = std::make_shared<Item>();
    item->itemName = "item" + std::to_string(itemID);
    item->itemID = itemID;
    // The inventory slot looks its picture up by spriteID and the get-item panel by itemID, so the
    // two must be equal for both to show the same picture.
    item->spriteID = itemID;
    const ItemDisplay d = ItemTable::display(itemID);
    item->rotationOnItemPanel = d.rotation;
    item->scaleOnItemPanel = d.slotScale;
    item->scaleOnGetItem = d.getItemScale;
    item->scaleOnDrag = d.dragScale;
    return item;
}

}  // namespace tricklet
