#include "backends/sdl/TextureAtlas.h"

#include <algorithm>
#include <cstring>

namespace tricklet {

namespace {
// Shelves are opened this many rows at a time, so pictures of nearly one height share one,
// and one may take a picture up to a quarter shorter than itself.
constexpr int kShelfStep = 4;

bool wholeShelfFree(const std::vector<std::pair<int, int>>& free, int side) {
    return free.size() == 1 && free.front().first == 0 && free.front().second == side;
}
}  // namespace

TextureAtlas::TextureAtlas(SDL_Renderer* renderer, Uint32 format, int side, int maxPages)
    : renderer_(renderer), format_(format), side_(std::max(side, 8)), maxPages_(maxPages) {}

TextureAtlas::~TextureAtlas() {
    for (Page& p : pages_) SDL_DestroyTexture(p.texture);
}

bool TextureAtlas::takes(int w, int h) const {
    if (w <= 0 || h <= 0 || w + 2 > side_ || h + 2 > side_) return false;
    return static_cast<long>(w + 2) * (h + 2) <= static_cast<long>(side_) * side_ / 4;
}

int TextureAtlas::shelfHeight(int h) {
    return (h + kShelfStep - 1) / kShelfStep * kShelfStep;
}

std::optional<TextureAtlas::Spot> TextureAtlas::find(const Page& page, int w, int h,
                                                     bool openShelf) const {
    // On a shelf, the room that leaves least over: a picture goes back where one of its
    // size was rather than into a larger room another could use.
    const int opened = std::min(shelfHeight(h), side_);
    std::optional<Spot> best;
    if (openShelf) {
        if (page.top + opened > side_) return best;
        return Spot{page.shelves.size(), 0, 0};
    }
    for (size_t i = 0; i < page.shelves.size(); ++i) {
        const Shelf& s = page.shelves[i];
        if (s.h < h || s.h > opened + opened / 4) continue;
        for (const auto& [x0, x1] : s.free) {
            const long left = static_cast<long>(x1 - x0) * s.h - static_cast<long>(w) * h;
            if (x1 - x0 >= w && (!best || left < best->left)) best = Spot{i, x0, left};
        }
    }
    return best;
}

std::optional<std::pair<size_t, TextureAtlas::Spot>> TextureAtlas::locate(int w, int h) const {
    // The room on a shelf that leaves least over, on any page; else a new shelf, on the page
    // placed on last first and the others in turn.
    std::optional<std::pair<size_t, Spot>> best;
    for (size_t i = 0; i < pages_.size(); ++i)
        if (const auto spot = find(pages_[i], w, h, false);
            spot && (!best || spot->left < best->second.left))
            best = {i, *spot};
    for (size_t k = 0; !best && k < pages_.size(); ++k) {
        const size_t i = (recent_ + k) % pages_.size();
        if (const auto spot = find(pages_[i], w, h, true)) best = {i, *spot};
    }
    return best;
}

bool TextureAtlas::needsPage(int w, int h) const {
    return takes(w, h) && !locate(w + 2, h + 2) && pages() < maxPages_;
}

TextureAtlas::Place TextureAtlas::reserve(int w, int h) {
    if (!takes(w, h)) return {};
    const int W = w + 2, H = h + 2;
    if (const auto at = locate(W, H)) {
        if (at->second.shelf == pages_[at->first].shelves.size()) recent_ = at->first;
        return take(pages_[at->first], at->second, W, H);
    }
    // A new page last.
    if (pages() >= maxPages_) return {};
    Page page;
    page.texture = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STATIC, side_, side_);
    if (!page.texture) return {};
    SDL_SetTextureBlendMode(page.texture, SDL_BLENDMODE_BLEND);
    pages_.push_back(std::move(page));
    recent_ = pages_.size() - 1;
    return take(pages_.back(), Spot{0, 0}, W, H);
}

TextureAtlas::Place TextureAtlas::take(Page& page, const Spot& spot, int w, int h) {
    if (spot.shelf == page.shelves.size()) {
        const int opened = std::min(shelfHeight(h), side_);
        page.shelves.push_back({page.top, opened, {{0, side_}}});
        page.top += opened;
    }
    Shelf& s = page.shelves[spot.shelf];
    auto it = std::find_if(s.free.begin(), s.free.end(),
                           [&](const auto& f) { return f.first == spot.x; });
    it->first += w;
    if (it->first == it->second) s.free.erase(it);
    ++page.pictures;
    return {page.texture, {spot.x + 1, s.y + 1, w - 2, h - 2}};
}

void TextureAtlas::fill(const Place& place, int from, int to, const uint32_t* rows, int pitch) {
    const SDL_Rect& r = place.rect;
    from = std::max(from, 0), to = std::min(to, r.h);
    if (!place || from >= to) return;
    // The first and last rows fill the border above and below too; every row's first and
    // last pixels the border beside it.
    const int top = r.y + from - (from == 0 ? 1 : 0);
    const int bottom = r.y + to + (to == r.h ? 1 : 0);
    const size_t W = static_cast<size_t>(r.w) + 2;
    band_.resize(W * static_cast<size_t>(bottom - top));
    for (int y = top; y < bottom; ++y) {
        const int row = std::clamp(y - r.y, 0, r.h - 1);
        const uint32_t* src = rows + static_cast<ptrdiff_t>(row - from) * pitch;
        uint32_t* dst = band_.data() + static_cast<size_t>(y - top) * W;
        dst[0] = src[0];
        std::memcpy(dst + 1, src, static_cast<size_t>(r.w) * sizeof(uint32_t));
        dst[W - 1] = src[r.w - 1];
    }
    const SDL_Rect band{r.x - 1, top, static_cast<int>(W), bottom - top};
    SDL_UpdateTexture(place.texture, &band, band_.data(), static_cast<int>(W * sizeof(uint32_t)));
}

void TextureAtlas::release(const Place& place) {
    const auto page = std::find_if(pages_.begin(), pages_.end(),
                                   [&](const Page& p) { return p.texture == place.texture; });
    if (!place || page == pages_.end()) return;
    const int x0 = place.rect.x - 1, x1 = place.rect.x + place.rect.w + 1;
    const auto shelf = std::find_if(page->shelves.begin(), page->shelves.end(),
                                    [&](const Shelf& s) { return s.y == place.rect.y - 1; });
    if (shelf == page->shelves.end()) return;
    auto& free = shelf->free;
    auto at = std::lower_bound(free.begin(), free.end(), std::pair{x0, x1});
    at = free.insert(at, {x0, x1});
    // Joined with the room on either side.
    if (std::next(at) != free.end() && std::next(at)->first == at->second) {
        at->second = std::next(at)->second;
        free.erase(std::next(at));
    }
    if (at != free.begin() && std::prev(at)->second == at->first) {
        std::prev(at)->second = at->second;
        free.erase(at);
    }
    // Empty shelves at the bottom give their rows back to the page.
    while (!page->shelves.empty() && wholeShelfFree(page->shelves.back().free, side_)) {
        page->top = page->shelves.back().y;
        page->shelves.pop_back();
    }
    if (--page->pictures > 0) return;
    // One empty page stays for the next screen's pictures (a page made costs an upload's
    // frame); another goes.
    const auto empty =
        std::count_if(pages_.begin(), pages_.end(), [](const Page& p) { return p.pictures == 0; });
    if (empty > 1) {
        SDL_DestroyTexture(page->texture);
        const auto index = static_cast<size_t>(page - pages_.begin());
        pages_.erase(page);
        if (recent_ > index || recent_ >= pages_.size()) recent_ = recent_ > 0 ? recent_ - 1 : 0;
    }
}

size_t TextureAtlas::bytes() const {
    return pages_.size() * static_cast<size_t>(side_) * static_cast<size_t>(side_) * 4;
}

}  // namespace tricklet
