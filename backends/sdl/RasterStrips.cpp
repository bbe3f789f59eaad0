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

RowKeeper::RowKeeper(int w, std::vector<uint32_t>& kept, int minRun)
    : w_(static_cast<size_t>(std::max(w, 0))), kept_(kept), minRun_(std::max(minRun, 3)) {
    kept_.clear();
}

const uint32_t* RowKeeper::last() const {
    return kept_.data() + kept_.size() - w_;
}

void RowKeeper::keep(const uint32_t* row) {
    kept_.insert(kept_.end(), row, row + w_);
}

void RowKeeper::add(const uint32_t* row) {
    const int y = rows_++;
    const bool same = y > 0 && std::memcmp(row, last(), w_ * sizeof(uint32_t)) == 0;
    if (same) {
        if (long_) return;  // the run's inside: its one stretched row stands for it
        keep(row);
        if (y + 1 - runTop_ < minRun_) return;
        // Long enough: its first row ends the rows kept one each, one stretched row stands
        // for its inside, and its last will start the next such rows.
        spans_.push_back({copyTop_, runTop_ + 1 - copyTop_, copyKept_, false});
        kept_.resize(kept_.size() - static_cast<size_t>(minRun_ - 2) * w_);
        long_ = true;
        return;
    }
    if (long_) closeRun(y);
    runTop_ = y;
    keep(row);
}

void RowKeeper::closeRun(int end) {
    // The run was rows [runTop_, end): its inside is the stretched row, its last kept again.
    const int keptRows = static_cast<int>(kept_.size() / w_);
    spans_.push_back({runTop_ + 1, end - runTop_ - 2, keptRows - 1, true});
    std::vector<uint32_t> again(last(), last() + w_);
    keep(again.data());
    copyTop_ = end - 1;
    copyKept_ = keptRows;
    long_ = false;
}

std::vector<RowSpan> RowKeeper::finish() {
    if (long_) closeRun(rows_);
    if (spans_.empty()) return {};
    spans_.push_back({copyTop_, rows_ - copyTop_, copyKept_, false});
    return std::move(spans_);
}

int keptRows(std::span<const RowSpan> spans, int h) {
    if (spans.empty()) return h;
    const RowSpan& last = spans.back();
    return last.kept + last.keeps();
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
        if (a < b) cut(a, b, span.keptRow(a - span.top), span.stretched);
    }
}

}  // namespace tricklet
