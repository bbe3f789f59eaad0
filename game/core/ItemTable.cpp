#include "game/core/ItemTable.h"

#include <array>

namespace tricklet {

namespace {

struct Row {
    int id;
    ItemDisplay d;
};

// Only the items drawn at another angle or size than their picture's own are listed.
constexpr std::array<Row, 13> kRows{{
    {1, {0, 1, 0.7f, 1}},         // garden hose
    {2, {-45, 1.2f, 1, 1.5f}},    // broom
    {3, {0, 0.9f, 0.6f, 1}},      // bowling ball
    {7, {0, 0.6f, 0.4f, 0.6f}},   // fishing bait
    {13, {0, 0.5f, 0.5f, 0.5f}},  // fly
    {14, {0, 1, 0.8f, 1}},        // log from the tree
    {15, {0, 1, 0.8f, 1}},        // log from the grandfather
    {21, {0, 1, 0.8f, 1}},        // rope
    {22, {0, 1, 0.6f, 1}},        // ball
    {29, {5, 1, 0.8f, 1.2f}},     // bat
    {30, {0, 0.8f, 0.8f, 0.8f}},  // swim ring
    {32, {0, 1, 0.6f, 1}},        // key
    {33, {0, 0.7f, 0.5f, 0.7f}},  // bucket
}};

}  // namespace

ItemDisplay ItemTable::display(int itemID) {
    if (itemID <= 0) return {};
    for (const Row& r : kRows)
        if (r.id == itemID) return r.d;
    return {};
}

}  // namespace tricklet
