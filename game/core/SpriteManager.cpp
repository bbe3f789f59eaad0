/*
 * Looks up item pictures by index, with a fallback for indexes outside the list.
 */
#include "game/core/SpriteManager.h"

#include "engine/data/Reflect.h"

namespace tricklet {

void SpriteManager::reflect(Reflect<SpriteManager>& r) {
    r.base<SingletonBehaviour<SpriteManager>>();
    r.field("itemSprites", &SpriteManager::itemSprites);
}

const std::string& SpriteManager::getItemSprite(int spriteID) const {
    static const std::string none;
    // Tested first, because the fallback below reads element 0, which an empty list does not have.
    if (itemSprites.empty()) return none;
    if (spriteID < 0 || spriteID >= static_cast<int>(itemSprites.size())) return itemSprites[0];
    return itemSprites[spriteID];
}

}  // namespace tricklet
