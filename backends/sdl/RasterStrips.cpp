#include "backends/sdl/RasterStrips.h"

#include <algorithm>

namespace tricklet {

int RasterStrip::sourceRow(int k, int h) const {
    return std::clamp(top + k - (padded ? 1 : 0), 0, std::max(h, 1) - 1);
}

std::vector<RasterStrip> planStrips(int w, int h, size_t stripBytes) {
    const size_t rowBytes = static_cast<size_t>(std::max(w, 1)) * 4;
    // Each strip's own rows, with its two borrowed ones.
    const size_t fit = stripBytes / rowBytes;
    if (fit < 3 || (fit - 2) * 2 > static_cast<size_t>(std::max(h, 0)))
        return {RasterStrip{nullptr, 0, h, h, false}};
    const int own = static_cast<int>(fit - 2);
    std::vector<RasterStrip> strips;
    strips.reserve(static_cast<size_t>((h + own - 1) / own));
    for (int top = 0; top < h; top += own)
        strips.push_back({nullptr, top, std::min(own, h - top), own + 2, true});
    return strips;
}

void cutIntoStrips(std::span<const RasterStrip> strips, const SDL_Rect& src, const SDL_FRect& dst,
                   SDL_FPoint center, bool flipY, std::vector<StripPiece>& out) {
    out.clear();
    if (src.h <= 0) return;
    const float perRow = dst.h / static_cast<float>(src.h);
    // Where raster row `row` of the copy lands: both sides of a seam come from the same
    // figure, so the pieces meet without a gap.
    const auto at = [&](int row) {
        const int fromTop = flipY ? src.y + src.h - row : row - src.y;
        return dst.y + static_cast<float>(fromTop) * perRow;
    };
    for (size_t i = 0; i < strips.size(); ++i) {
        const RasterStrip& s = strips[i];
        const int a = std::max(src.y, s.top), b = std::min(src.y + src.h, s.top + s.rows);
        if (a >= b) continue;
        const float y0 = flipY ? at(b) : at(a), y1 = flipY ? at(a) : at(b);
        StripPiece p;
        p.strip = i;
        p.src = {src.x, a - s.top + (s.padded ? 1 : 0), src.w, b - a};
        p.dst = {dst.x, y0, dst.w, y1 - y0};
        p.center = {center.x, center.y - (y0 - dst.y)};
        out.push_back(p);
    }
}

}  // namespace tricklet
