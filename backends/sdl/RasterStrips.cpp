#include "backends/sdl/RasterStrips.h"

#include <algorithm>
#include <cstring>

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

std::vector<RowSpan> findRowSpans(const uint32_t* px, int w, int h, int minRun) {
    std::vector<RowSpan> spans;
    if (!px || w <= 0 || h <= 0) return spans;
    const auto row = [&](int y) { return px + static_cast<size_t>(y) * static_cast<size_t>(w); };
    const size_t rowBytes = static_cast<size_t>(w) * sizeof(uint32_t);
    minRun = std::max(minRun, 3);
    int copyTop = 0, kept = 0;  // the rows kept one each, not yet a span
    const auto copyTo = [&](int end) {
        if (end > copyTop) spans.push_back({copyTop, end - copyTop, kept, false});
        kept += end - copyTop;
        copyTop = end;
    };
    for (int y = 0; y < h;) {
        int end = y + 1;
        while (end < h && std::memcmp(row(end), row(y), rowBytes) == 0) ++end;
        if (end - y >= minRun) {
            // Its first row ends the rows kept before it, its last starts those after it.
            copyTo(y + 1);
            spans.push_back({y + 1, end - y - 2, kept, true});
            ++kept;
            copyTop = end - 1;
        }
        y = end;
    }
    if (spans.empty()) return spans;
    copyTo(h);
    return spans;
}

int keptRows(std::span<const RowSpan> spans, int h) {
    if (spans.empty()) return h;
    const RowSpan& last = spans.back();
    return last.kept + (last.stretched ? 1 : last.rows);
}

void cutIntoStrips(std::span<const RasterStrip> strips, std::span<const RowSpan> spans,
                   const SDL_Rect& src, const SDL_FRect& dst, SDL_FPoint center, bool flipY,
                   std::vector<StripPiece>& out) {
    out.clear();
    if (src.h <= 0) return;
    const float perRow = dst.h / static_cast<float>(src.h);
    // Where raster row `row` of the copy lands: both sides of a seam come from the same
    // figure, so the pieces meet without a gap.
    const auto at = [&](int row) {
        const int fromTop = flipY ? src.y + src.h - row : row - src.y;
        return dst.y + static_cast<float>(fromTop) * perRow;
    };
    const auto piece = [&](size_t strip, int srcRow, int srcRows, int a, int b) {
        const float y0 = flipY ? at(b) : at(a), y1 = flipY ? at(a) : at(b);
        StripPiece p;
        p.strip = strip;
        p.src = {src.x, srcRow, src.w, srcRows};
        p.dst = {dst.x, y0, dst.w, y1 - y0};
        p.center = {center.x, center.y - (y0 - dst.y)};
        out.push_back(p);
    };
    // Raster rows [a, b), kept from row `kept` on (or all as row `kept`, stretched).
    const auto cut = [&](int a, int b, int kept, bool stretched) {
        for (size_t i = 0; i < strips.size(); ++i) {
            const RasterStrip& s = strips[i];
            const int pad = s.padded ? 1 : 0;
            if (stretched) {
                if (kept >= s.top && kept < s.top + s.rows) piece(i, kept - s.top + pad, 1, a, b);
                continue;
            }
            const int ka = std::max(kept, s.top), kb = std::min(kept + (b - a), s.top + s.rows);
            if (ka < kb) piece(i, ka - s.top + pad, kb - ka, a + (ka - kept), a + (kb - kept));
        }
    };
    const int top = src.y, bottom = src.y + src.h;
    if (spans.empty()) {
        cut(top, bottom, top, false);
        return;
    }
    for (const RowSpan& span : spans) {
        const int a = std::max(top, span.top), b = std::min(bottom, span.top + span.rows);
        if (a < b)
            cut(a, b, span.stretched ? span.kept : span.kept + (a - span.top), span.stretched);
    }
}

}  // namespace tricklet
