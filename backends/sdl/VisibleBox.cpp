/*
 * Searches each row inward from both ends for nonzero alpha and widens the box to what it finds.
 */
#include "backends/sdl/VisibleBox.h"

#include <cstdint>

namespace tricklet {

SDL_Rect visibleBox(const void* pixels, int w, int h, int pitch) {
    // The bounds start inside out, so the first visible pixel replaces them all and a negative x1
    // means none was found.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) + y * pitch);
        int first = -1, last = -1;
        for (int x = 0; x < w; ++x)
            if (row[x] >> 24) {
                first = x;
                break;
            }
        if (first < 0) continue;
        for (int x = w - 1; x >= first; --x)
            if (row[x] >> 24) {
                last = x;
                break;
            }
        if (first < x0) x0 = first;
        if (last > x1) x1 = last;
        if (y < y0) y0 = y;
        y1 = y;
    }
    if (x1 < 0) return {0, 0, 0, 0};
    // Both bounds are inclusive: columns 2 to 5 are 4 wide.
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace tricklet
