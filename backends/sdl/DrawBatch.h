#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tricklet {

// Where a draw lands on the output (a rectangle that holds every pixel it may touch) and
// what it draws from: draws with the same non-zero `texture` copy from the same picture.
struct BatchedDraw {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    uint64_t texture = 0;  // 0: drawn on its own
};

// The order to draw `draws` in so that copies of the same picture come one after another,
// which SDL's GPU renderers send as a single draw call (a stage select of twenty tiles, each
// with a lock on it, was forty calls, and each costs a software GL tens of microseconds).
// A draw moves back to join the last draw of its picture only past draws it does not
// overlap, so every pixel ends up the same as in the given order. `order` gets the indices.
void batchOrder(const std::vector<BatchedDraw>& draws, std::vector<size_t>& order);

}  // namespace tricklet
