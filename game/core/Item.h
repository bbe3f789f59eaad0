#pragma once
#include <memory>
#include <string>

namespace tricklet {

// One item in the bar. Two pick-ups of the same ID are two records: the bar compares
// records by identity, never by ID, when it removes one.
class Item {
  public:
    std::string itemName;
    int itemID = 0;
    int spriteID = 0;
    float rotationOnItemPanel = 0;
    float scaleOnItemPanel = 1;
    float scaleOnGetItem = 1;
    float scaleOnDrag = 1;

    // A record built from the ID alone: its name, its picture index and its display values.
    static std::shared_ptr<Item> make(int itemID);
};

using ItemPtr = std::shared_ptr<Item>;

}  // namespace tricklet
