#pragma once
#include <optional>

namespace tricklet {

// How an item is shown: rotation in the slot, on the get-item panel and while dragged, and
// its scale in each of those places.
struct ItemDisplay {
    float rotation = 0;
    float slotScale = 1;
    float getItemScale = 1;
    float dragScale = 1;
};

class ItemTable {
  public:
    static constexpr int kFirstID = 1;
    static constexpr int kLastID = 33;
    // The display values of an item; the defaults for an ID the table leaves empty or does
    // not know.
    static ItemDisplay display(int itemID);
};

}  // namespace tricklet
