#pragma once
#include <string>
#include <vector>

#include "engine/core/SingletonBehaviour.h"

namespace tricklet {

// The item pictures: index 0 is the fallback, index n the picture of item n.
class SpriteManager : public SingletonBehaviour<SpriteManager> {
  public:
    static void reflect(Reflect<SpriteManager>& r);

    std::vector<std::string> itemSprites;

    // The picture at `spriteID`, or the fallback for an index outside the list (an empty
    // name when the list itself is empty).
    const std::string& getItemSprite(int spriteID) const;
};

}  // namespace tricklet
