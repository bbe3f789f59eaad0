// The items' display values come from content/items/display.json.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/core/Item.h"
#include "game/core/ItemTable.h"
#include "tests/support/Player.h"
#include "tests/support/TempDir.h"

namespace tricklet {
namespace {

TEST(ItemTable, AnItemTakesItsDisplayValuesFromTheContentTable) {
    Player player;
    struct Case {
        int id;
        // The three scales belong to three places: the slot in the bar, the get-item panel and the
        // picture under the pointer. The bait, for example, uses 0.6, 0.4 and 0.6.
        float rotation, slot, getItem, drag;
    };
    const Case cases[] = {
        {2, -45, 1.2f, 1, 1.5f},               // the broom, slanted and larger while dragged
        {7, 0, 0.6f, 0.4f, 0.6f},              // the fishing bait, small everywhere
        {29, 5, 1, 0.8f, 1.2f},                // the bat
        {4, 0, 1, 1, 1},                       // not listed: its picture as it is
        {ItemTable::kLastID + 1, 0, 1, 1, 1},  // unknown
    };
    for (const Case& c : cases) {
        // An ID past the last one still gives a usable item with rotation 0 and scales of 1, so
        // callers get no null here.
        const auto item = Item::make(c.id);
        EXPECT_FLOAT_EQ(item->rotationOnItemPanel, c.rotation) << c.id;
        EXPECT_FLOAT_EQ(item->scaleOnItemPanel, c.slot) << c.id;
        EXPECT_FLOAT_EQ(item->scaleOnGetItem, c.getItem) << c.id;
        EXPECT_FLOAT_EQ(item->scaleOnDrag, c.drag) << c.id;
    }
}

TEST(ItemTable, AFaultyTableNamesEachFaultAndKeepsTheGoodRows) {
    TempDir content;
    std::filesystem::create_directories(content.path() / "items");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before load reads it.
    std::ofstream(content.path() / "items" / "display.json") << R"({"items": [
        {"id": 3, "rotation": 10},
        {"id": 3, "rotation": 20},
        {"id": 99},
        {"id": 5, "slotScale": "big"}]})";
    std::vector<ContentError> errors;
    // Faults are added to the caller's list and do not stop the load. Of the four rows only the
    // first is kept; the repeated ID, the ID 99 and the text given as a scale cost one error each.
    const auto rows = ItemTable::load(content.path(), errors);
    ASSERT_EQ(rows.size(), 1u);
    // The first row for an ID wins: 10 stays and the later 20 is reported.
    EXPECT_FLOAT_EQ(rows.at(3).rotation, 10);
    EXPECT_FLOAT_EQ(rows.at(3).dragScale, 1) << "a value left out is the default";
    ASSERT_EQ(errors.size(), 3u);
    // The pointer counts rows from zero, so this is the second row. Errors come in the order of
    // the rows.
    EXPECT_EQ(errors[0].pointer, "/items/1");
    EXPECT_NE(errors[0].message.find("listed twice"), std::string::npos);
    EXPECT_EQ(errors[1].pointer, "/items/2");
    EXPECT_EQ(errors[2].pointer, "/items/3");
}

}  // namespace
}  // namespace tricklet
