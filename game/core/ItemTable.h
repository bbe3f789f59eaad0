#pragma once
#include <filesystem>
#include <map>
#include <vector>

#include "engine/data/SceneAsset.h"

namespace tricklet {

// How an item is shown: rotation in the slot, on the get-item panel and while dragged, and
// its scale in each of those places.
struct ItemDisplay {
    float rotation = 0;
    float slotScale = 1;
    float getItemScale = 1;
    float dragScale = 1;
};

// The items' display values, kept in content/items/display.json: only the items drawn at
// another angle or size than their picture's own are listed.
class ItemTable {
  public:
    static constexpr int kFirstID = 1;
    static constexpr int kLastID = 33;
    static constexpr const char* kFile = "items/display.json";
    // The display values of an item in the running engine's content; the defaults for an ID
    // the table leaves out or does not know.
    static ItemDisplay display(int itemID);
    // Reads the table below `contentRoot`, by item ID; faults go into `errors`, and only the
    // well-formed rows come back.
    [[nodiscard]] static std::map<int, ItemDisplay> load(const std::filesystem::path& contentRoot,
                                                         std::vector<ContentError>& errors);
};

}  // namespace tricklet
