#include "backends/sdl/RotationCache.h"

#include <cmath>
#include <vector>

#include "backends/sdl/VisibleBox.h"

namespace tricklet {
namespace {
constexpr long kKeepFrames = 300;
constexpr size_t kBudgetBytes = 64u << 20;
constexpr int kMaxSide = 4096;
}  // namespace

RotationCache::~RotationCache() {
    for (auto& [key, e] : entries_) SDL_DestroyTexture(e.turned);
}

void RotationCache::drop(std::map<Key, Entry>::iterator it) {
    bytes_ -= it->second.bytes;
    SDL_DestroyTexture(it->second.turned);
    entries_.erase(it);
}

void RotationCache::forget(SDL_Texture* texture) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        auto next = std::next(it);
        if (std::get<0>(it->first) == texture) drop(it);
        it = next;
    }
}

RotationCache::Entry* RotationCache::turned(const Key& key, SDL_Texture* texture,
                                            const SDL_Rect* src, SDL_Rect rect, double angle,
                                            SDL_FPoint center, SDL_RendererFlip flip) {
    if (auto it = entries_.find(key); it != entries_.end()) return &it->second;
    // Room for the turned rectangle, with a pixel to spare on each side for SDL's rounding.
    const double rad = angle * 3.14159265358979323846 / 180.0, cs = std::cos(rad),
                 sn = std::sin(rad);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (int i = 0; i < 4; ++i) {
        const double px = (i & 1 ? rect.w : 0) - center.x, py = (i & 2 ? rect.h : 0) - center.y;
        const double x = center.x + px * cs - py * sn, y = center.y + px * sn + py * cs;
        x0 = i ? std::min(x0, x) : x, x1 = i ? std::max(x1, x) : x;
        y0 = i ? std::min(y0, y) : y, y1 = i ? std::max(y1, y) : y;
    }
    const int left = 2 - static_cast<int>(std::floor(x0)),
              top = 2 - static_cast<int>(std::floor(y0));
    const int w = left + static_cast<int>(std::ceil(x1)) + 2,
              h = top + static_cast<int>(std::ceil(y1)) + 2;
    if (w > kMaxSide || h > kMaxSide) return nullptr;
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    Uint8 r, g, b, a;
    SDL_BlendMode mode, drawMode;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_GetTextureBlendMode(texture, &mode);
    SDL_GetRenderDrawBlendMode(renderer_, &drawMode);
    Uint8 dr, dg, db, da;
    SDL_GetRenderDrawColor(renderer_, &dr, &dg, &db, &da);
    bool ok = SDL_SetRenderTarget(renderer_, t) == 0;
    if (ok) {
        // Turned without blending onto transparent pixels: exactly the picture SDL would blend.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        const SDL_FRect inner{static_cast<float>(left), static_cast<float>(top),
                              static_cast<float>(rect.w), static_cast<float>(rect.h)};
        ok = SDL_RenderCopyExF(renderer_, texture, src, &inner, angle, &center, flip) == 0;
    }
    // The turned rectangle's corners are transparent; only the part that shows is blended.
    SDL_Rect visible{0, 0, w, h};
    if (ok) {
        std::vector<Uint32> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                 w * 4) == 0)
            visible = visibleBox(pixels.data(), w, h, w * 4);
    }
    SDL_SetRenderTarget(renderer_, previous);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_SetTextureBlendMode(texture, mode);
    SDL_SetRenderDrawBlendMode(renderer_, drawMode);
    SDL_SetRenderDrawColor(renderer_, dr, dg, db, da);
    if (!ok) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    bytes_ += bytes;
    return &entries_.emplace(key, Entry{t, left, top, w, h, visible, bytes, frame_}).first->second;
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
    if (v.w <= 0 || v.h <= 0) return;
    const SDL_Rect out{rect.x - e->left + v.x, rect.y - e->top + v.y, v.w, v.h};
    SDL_RenderCopy(renderer_, e->turned, &v, &out);
}

void RotationCache::endFrame() {
    ++frame_;
    if (frame_ % 60 == 0)
        for (auto it = seen_.begin(); it != seen_.end();)
            it = frame_ - it->second.frame > 2 ? seen_.erase(it) : std::next(it);
    for (auto it = entries_.begin(); it != entries_.end();) {
        auto next = std::next(it);
        const bool stale = frame_ - it->second.lastUsed > kKeepFrames;
        const bool over = bytes_ > kBudgetBytes && it->second.lastUsed < frame_ - 1;
        if (stale || over) drop(it);
        it = next;
    }
}

}  // namespace tricklet
