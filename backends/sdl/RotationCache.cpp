/*
 * Draws turned and mirrored textures, reusing a finished copy once a graphic has been drawn the
 * same way two frames running. draw compares each call with the owner's previous one, and turned
 * then finds the copy or makes it by rendering into a target texture. Whatever rules a copy out
 * falls back to SDL_RenderCopyExF. endFrame has to run once after each frame's draws, since both
 * the comparison and the eviction count in frames, and forget has to run before a source texture
 * is destroyed, since copies are found by its address.
 */
#include "backends/sdl/RotationCache.h"

#include <cmath>
#include <optional>
#include <vector>

#include "backends/sdl/VisibleBox.h"

namespace tricklet {
namespace {
constexpr long kKeepFrames = 300;
// Not a hard limit: copies are added regardless, and endFrame then drops ones the last frame did
// not draw.
constexpr size_t kBudgetBytes = 64u << 20;
constexpr int kMaxSide = 4096;
}  // namespace

// The renderer has to outlive the cache, since SDL_DestroyRenderer frees its textures too.
RotationCache::~RotationCache() {
    for (auto& [key, e] : entries_) SDL_DestroyTexture(e.turned);
}

// Invalidates the iterator, which is why both sweeps take the next one before calling it.
void RotationCache::drop(std::map<Key, Entry>::iterator it) {
    bytes_ -= it->second.bytes;
    SDL_DestroyTexture(it->second.turned);
    entries_.erase(it);
}

// A later texture could be given the same address, and a copy left behind would then be drawn for
// it.
void RotationCache::forget(SDL_Texture* texture) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        auto next = std::next(it);
        if (std::get<0>(it->first) == texture) drop(it);
        it = next;
    }
}

namespace {

// A copy turned by `angle` about `center`: where the rectangle's corner sits in it and its
// size, with a pixel to spare on each side for SDL's rounding.
struct TurnedBox {
    int left = 0, top = 0, w = 0, h = 0;
};

// Turns the four corners about the pivot and takes the box around them, measured from the
// rectangle's own corner. If they span -10.3 to 110.3 across, left is 2 + 11 = 13 and w is 13 +
// 111 + 2 = 126.
TurnedBox turnedBox(SDL_Rect rect, double angle, SDL_FPoint center) {
    const double rad = angle * 3.14159265358979323846 / 180.0, cs = std::cos(rad),
                 sn = std::sin(rad);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Bit 0 of i picks the right side and bit 1 the bottom; corner 0 sets the limits that the
    // others widen.
    for (int i = 0; i < 4; ++i) {
        const double px = (i & 1 ? rect.w : 0) - center.x, py = (i & 2 ? rect.h : 0) - center.y;
        const double x = center.x + px * cs - py * sn, y = center.y + px * sn + py * cs;
        x0 = i ? std::min(x0, x) : x, x1 = i ? std::max(x1, x) : x;
        y0 = i ? std::min(y0, y) : y, y1 = i ? std::max(y1, y) : y;
    }
    TurnedBox box;
    box.left = 2 - static_cast<int>(std::floor(x0));
    box.top = 2 - static_cast<int>(std::floor(y0));
    box.w = box.left + static_cast<int>(std::ceil(x1)) + 2;
    box.h = box.top + static_cast<int>(std::ceil(y1)) + 2;
    return box;
}

// The renderer's target and drawing state and a texture's modulation and blending, put back
// as they were when it goes.
class KeptState {
  public:
    KeptState(SDL_Renderer* renderer, SDL_Texture* texture)
        : renderer_(renderer), texture_(texture), target_(SDL_GetRenderTarget(renderer)) {
        SDL_GetTextureColorMod(texture, &r_, &g_, &b_);
        SDL_GetTextureAlphaMod(texture, &a_);
        SDL_GetTextureBlendMode(texture, &mode_);
        SDL_GetRenderDrawBlendMode(renderer, &drawMode_);
        SDL_GetRenderDrawColor(renderer, &dr_, &dg_, &db_, &da_);
    }
    // Runs on turnInto's failure returns too. draw relies on it, as it reads the texture's
    // modulation only after turned has come back.
    ~KeptState() {
        SDL_SetRenderTarget(renderer_, target_);
        SDL_SetTextureColorMod(texture_, r_, g_, b_);
        SDL_SetTextureAlphaMod(texture_, a_);
        SDL_SetTextureBlendMode(texture_, mode_);
        SDL_SetRenderDrawBlendMode(renderer_, drawMode_);
        SDL_SetRenderDrawColor(renderer_, dr_, dg_, db_, da_);
    }
    KeptState(const KeptState&) = delete;
    KeptState& operator=(const KeptState&) = delete;

  private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_;
    SDL_Texture* target_;
    Uint8 r_ = 0, g_ = 0, b_ = 0, a_ = 0, dr_ = 0, dg_ = 0, db_ = 0, da_ = 0;
    SDL_BlendMode mode_ = SDL_BLENDMODE_NONE, drawMode_ = SDL_BLENDMODE_NONE;
};

// One draw of a texture turned and mirrored, as SDL_RenderCopyExF takes it.
struct Turn {
    SDL_Texture* texture;
    const SDL_Rect* src;
    // turnInto reads only its size, so a copy does not depend on where it is drawn.
    SDL_Rect rect;
    double angle;
    SDL_FPoint center;
    SDL_RendererFlip flip;
};

// Turns the draw into `copy` (a target texture of the box's size); the part of the copy that
// shows, or nothing when SDL fails.
std::optional<SDL_Rect> turnInto(SDL_Renderer* renderer, SDL_Texture* copy, const TurnedBox& box,
                                 const Turn& turn) {
    const KeptState kept(renderer, turn.texture);
    if (SDL_SetRenderTarget(renderer, copy) != 0) return std::nullopt;
    // Turned without blending onto transparent pixels: exactly the picture SDL would blend.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    // The copy is made untinted and at full alpha; draw puts the current modulation on it each
    // time, so a fade needs no new copy.
    SDL_SetTextureColorMod(turn.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(turn.texture, 255);
    SDL_SetTextureBlendMode(turn.texture, SDL_BLENDMODE_NONE);
    const SDL_FRect inner{static_cast<float>(box.left), static_cast<float>(box.top),
                          static_cast<float>(turn.rect.w), static_cast<float>(turn.rect.h)};
    if (SDL_RenderCopyExF(renderer, turn.texture, turn.src, &inner, turn.angle, &turn.center,
                          turn.flip) != 0)
        return std::nullopt;
    // The turned rectangle's corners are transparent; only the part that shows is blended.
    std::vector<Uint32> pixels(static_cast<size_t>(box.w) * static_cast<size_t>(box.h));
    // Has to come while the copy is still the target. If the read fails the whole box counts as
    // showing, which draws the same picture with more pixels to blend.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             box.w * 4) != 0)
        return SDL_Rect{0, 0, box.w, box.h};
    return visibleBox(pixels.data(), box.w, box.h, box.w * 4);
}

}  // namespace

// Null tells draw to go direct; a failure is not remembered, so the next still frame tries again.
// The key holds no owner, so graphics drawn alike share one copy. The pointer stays good until the
// entry is dropped, as map nodes do not move.
RotationCache::Entry* RotationCache::turned(const Key& key, SDL_Texture* texture,
                                            const SDL_Rect* src, SDL_Rect rect, double angle,
                                            SDL_FPoint center, SDL_RendererFlip flip) {
    if (auto it = entries_.find(key); it != entries_.end()) return &it->second;
    const TurnedBox box = turnedBox(rect, angle, center);
    if (box.w > kMaxSide || box.h > kMaxSide) return nullptr;
    SDL_Texture* copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, box.w, box.h);
    if (!copy) return nullptr;
    const auto visible =
        turnInto(renderer_, copy, box, Turn{texture, src, rect, angle, center, flip});
    if (!visible) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    const size_t bytes = static_cast<size_t>(box.w) * static_cast<size_t>(box.h) * 4;
    bytes_ += bytes;
    return &entries_
                .emplace(key, Entry{copy, box.left, box.top, box.w, box.h, *visible, bytes, frame_})
                .first->second;
}

void RotationCache::draw(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst,
                         double angle, SDL_FPoint center, SDL_RendererFlip flip,
                         const void* owner) {
    // Whole pixels the way SDL places the rectangle, so the copy lands where SDL would turn it.
    const SDL_Rect rect{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                        static_cast<int>(dst.h)};
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(texture, &mode);
    const SDL_Rect whole{0, 0, -1, -1};
    const SDL_Rect& s = src ? *src : whole;
    // Position and modulation are left out, so a graphic that slides or fades at a fixed angle
    // keeps its copy.
    const Key key{texture,
                  s.x,
                  s.y,
                  s.w,
                  s.h,
                  rect.w,
                  rect.h,
                  angle,
                  center.x,
                  center.y,
                  static_cast<int>(flip)};
    Seen& seen = seen_[owner];
    // First drawn on frame 10, a graphic goes direct; the same key on frame 11 makes the copy and
    // frame 12 reuses it. A skipped frame or a changed key starts this over.
    const bool still = seen.frame == frame_ - 1 && seen.key == key;
    seen = {key, frame_};
    Entry* e = still && mode == SDL_BLENDMODE_BLEND && rect.w > 0 && rect.h > 0
                   ? turned(key, texture, src, rect, angle, center, flip)
                   : nullptr;
    if (!e) {
        SDL_RenderCopyExF(renderer_, texture, src, &dst, angle, &center, flip);
        return;
    }
    e->lastUsed = frame_;
    Uint8 r, g, b, a;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_SetTextureColorMod(e->turned, r, g, b);
    SDL_SetTextureAlphaMod(e->turned, a);
    const SDL_Rect& v = e->visible;
    // An empty result stays cached, so it is not worked out again.
    if (v.w <= 0 || v.h <= 0) return;
    // With rect.x 200, left 13 and v.x 3, the copy lands at x = 190, unscaled.
    const SDL_Rect out{rect.x - e->left + v.x, rect.y - e->top + v.y, v.w, v.h};
    SDL_RenderCopy(renderer_, e->turned, &v, &out);
}

void RotationCache::endFrame() {
    ++frame_;
    // Clears out owners no longer drawing, so the map does not grow with every graphic that ever
    // drew.
    if (frame_ % 60 == 0)
        for (auto it = seen_.begin(); it != seen_.end();)
            it = frame_ - it->second.frame > 2 ? seen_.erase(it) : std::next(it);
    for (auto it = entries_.begin(); it != entries_.end();) {
        auto next = std::next(it);
        const bool stale = frame_ - it->second.lastUsed > kKeepFrames;
        // frame_ has already moved on, so frame_ - 1 is the frame just drawn and its copies stay
        // even over budget. Each drop lowers bytes_, so the sweep stops evicting for room once the
        // rest fits.
        const bool over = bytes_ > kBudgetBytes && it->second.lastUsed < frame_ - 1;
        if (stale || over) drop(it);
        it = next;
    }
}

}  // namespace tricklet
