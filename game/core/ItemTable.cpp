/*
 * Reads the display table into a map by item ID and answers lookups from a copy kept in the
 * runtime's state. load judges each row by itself, so a bad row becomes an error while the others
 * still come back. display runs load at its first lookup of a positive ID, logs the errors, and
 * gives the defaults for an item without a row.
 */
#include "game/core/ItemTable.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Runtime.h"
#include "engine/data/ContentList.h"

namespace tricklet {

namespace {

// The table as read for this run, once.
struct LoadedTable {
    bool loaded = false;
    std::map<int, ItemDisplay> rows;
};

bool readRow(const Json& row, ItemDisplay& d) {
    const char* keys[] = {"rotation", "slotScale", "getItemScale", "dragScale"};
    float* values[] = {&d.rotation, &d.slotScale, &d.getItemScale, &d.dragScale};
    for (size_t k = 0; k < 4; ++k) {
        const auto it = row.find(keys[k]);
        if (it == row.end()) continue;  // the default
        if (!it->is_number()) return false;
        *values[k] = it->get<float>();
    }
    return true;
}

}  // namespace

std::map<int, ItemDisplay> ItemTable::load(const std::filesystem::path& contentRoot,
                                           std::vector<ContentError>& errors) {
    std::map<int, ItemDisplay> out;
    const auto items =
        readContentList(contentRoot, kFile, "items", "the table is {\"items\": [...]}", errors);
    if (!items) return out;
    for (size_t i = 0; i < items->size(); ++i) {
        const Json& row = (*items)[i];
        const std::string at = "/items/" + std::to_string(i);
        const auto id = row.is_object() ? row.find("id") : row.end();
        ItemDisplay d;
        // The order of the tests matters: the ID is read only once the row is known to be an
        // object that holds it as an integer. 33 passes and 34 is refused.
        if (!row.is_object() || id == row.end() || !id->is_number_integer() ||
            id->get<int>() < kFirstID || id->get<int>() > kLastID) {
            errors.push_back({kFile, at,
                              "an item is {\"id\": " + std::to_string(kFirstID) + " to " +
                                  std::to_string(kLastID) + ", \"rotation\": degrees, ...}"});
        } else if (!readRow(row, d)) {
            errors.push_back({kFile, at, "rotation and the scales are numbers"});
        } else if (!out.emplace(id->get<int>(), d).second) {
            // emplace leaves the earlier row in place, so of two rows with the same ID the first
            // one counts.
            errors.push_back(
                {kFile, at, "item " + std::to_string(id->get<int>()) + " is listed twice"});
        }
    }
    return out;
}

ItemDisplay ItemTable::display(int itemID) {
    if (itemID <= 0) return {};
    auto& table = Runtime::current().state<LoadedTable>();
    if (!table.loaded) {
        // Set before the read, so a table with faults is read and logged once and not at every
        // lookup.
        table.loaded = true;
        if (const Engine* engine = Engine::tryCurrent()) {
            std::vector<ContentError> errors;
            table.rows = load(engine->contentRoot(), errors);
            for (const auto& e : errors) Debug::logError(e.text());
        }
    }
    const auto it = table.rows.find(itemID);
    return it == table.rows.end() ? ItemDisplay{} : it->second;
}

}  // namespace tricklet
