#include "backends/sdl/DrawBatch.h"

namespace tricklet {
namespace {
// How far back a draw looks for its picture: enough for a screen's grid of buttons, while
// the work stays linear in the number of draws.
constexpr size_t kLookBack = 32;

bool overlap(const BatchedDraw& a, const BatchedDraw& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}
}  // namespace

void batchOrder(const std::vector<BatchedDraw>& draws, std::vector<size_t>& order) {
    order.clear();
    order.reserve(draws.size());
    for (size_t i = 0; i < draws.size(); ++i) {
        const BatchedDraw& d = draws[i];
        size_t at = order.size();
        if (d.texture != 0) {
            for (size_t back = 0; back < kLookBack && back < order.size(); ++back) {
                const size_t k = order.size() - 1 - back;
                const BatchedDraw& other = draws[order[k]];
                if (other.texture == d.texture) {
                    at = k + 1;
                    break;
                }
                if (overlap(other, d)) break;
            }
        }
        order.insert(order.begin() + static_cast<std::ptrdiff_t>(at), i);
    }
}

}  // namespace tricklet
