#pragma once
#include <vector>

#include "engine/ui/Graphics.h"

namespace tricklet {

// One drawable graphic in drawing order, with what its ancestors say about it.
struct UiEntry {
    Graphic* graphic = nullptr;
    float alpha = 1;             // the product of the canvas groups above it
    bool blocksRaycasts = true;  // false when a canvas group above it lets touches through
    int sortOrder = 0;
};

// Every active, enabled graphic of the loaded scenes, back to front: canvases by sort
// order, and within one canvas in hierarchy order (a child in front of its parent, a later
// sibling in front of an earlier one). Drawing and touch both use this one order.
void collectUi(std::vector<UiEntry>& out);

}  // namespace tricklet
