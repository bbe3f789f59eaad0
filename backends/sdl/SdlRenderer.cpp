#include "backends/sdl/SdlRenderer.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "backends/sdl/DrawBatch.h"
#include "backends/sdl/Letterbox.h"
#include "backends/sdl/PresentReport.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"

namespace tricklet {
namespace {
uint8_t byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

void modulate(SDL_Texture* texture, const Color& c) {
    SDL_SetTextureColorMod(texture, byte(c.r), byte(c.g), byte(c.b));
    SDL_SetTextureAlphaMod(texture, byte(c.a));
}

// Every texture a raster is drawn from.
template <class F>
void eachTexture(const SpriteCache::Raster& raster, F&& f) {
    if (raster.strips.empty()) f(raster.texture);
    for (const RasterStrip& s : raster.strips)
        if (s.texture) f(s.texture);
}

// Opaque art (a background) is copied, not blended: a full-screen blend is the software
// renderer's most expensive step. (On a page it shares, a raster is blended as the others
// are, which for opaque pixels is the same picture, so their copies stay one draw call.)
bool copiedWhole(const DrawItem& item, const SpriteCache::Raster& raster) {
    return raster.opaque && !raster.shared && item.color.a >= 1.f && std::fabs(item.angle) < 0.001f;
}

// Where `src` (of the raster's own pixels; null: all of it) lies in the texture it is
// copied from: `room` holds it when the raster shares a page.
const SDL_Rect* inTexture(const SpriteCache::Raster& raster, const SDL_Rect* src, SDL_Rect& room) {
    if (!raster.shared) return src;
    room = src ? *src : SDL_Rect{0, 0, raster.pixels.x, raster.pixels.y};
    room.x += raster.at.x, room.y += raster.at.y;
    return &room;
}

// Whether an upright copy onto `out` blends only the part of the raster that shows: it is
// drawn at its own size, and is neither copied whole nor the placeholder.
bool visiblePartOnly(const DrawItem& item, const SpriteCache::Raster& raster, const SDL_Rect& out) {
    return !raster.fallback && !copiedWhole(item, raster) && raster.pixels.x == out.w &&
           raster.pixels.y == out.h;
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool present, DiskCache disk)
    : renderer_(renderer),
      present_(present),
      turns_(renderer),
      sprites_(renderer, !present, std::move(disk)),
      texts_(renderer, fonts_, !present) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 &&
                (info.flags & SDL_RENDERER_SOFTWARE) && SDL_RenderTargetSupported(renderer_);
    sprites_.onDestroy = [this](SDL_Texture* t) { turns_.forget(t); };
    texts_.useAtlas(sprites_.atlas());
    texts_.onDestroy = [this](SDL_Texture* t) { turns_.forget(t); };
    if (present_ && !software_) warmUp();
}

void SdlRenderer::warmUp() {
    // A GL driver builds its drawing code for each kind of copy the first time it is asked
    // (a software GL takes about 20 ms each): every kind the game uses is drawn once now,
    // before the first picture, rather than on some frame of play. Mesa's software GL
    // builds separate code for each blend mode, for a texture whose width and height are or
    // are not powers of two (all four pairs: a 280x64 rope is the third), and for shrinking
    // a power-of-two one, and for each texture format: every texture the game draws here is
    // in the caches' one (textureFormatFor).
    const Uint32 format = sprites_.textureFormat();
    for (const SDL_Point size :
         {SDL_Point{8, 8}, SDL_Point{150, 90}, SDL_Point{8, 90}, SDL_Point{150, 8}}) {
        SDL_Texture* t =
            SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, size.x, size.y);
        if (!t) return;
        const std::vector<uint32_t> clear(static_cast<size_t>(size.x) * size.y, 0);
        SDL_UpdateTexture(t, nullptr, clear.data(), size.x * 4);
        warmUp(t, size);
        SDL_DestroyTexture(t);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderFlush(renderer_);
}

void SdlRenderer::warmUp(SDL_Texture* t, SDL_Point size) {
    const SDL_Rect exact{0, 0, size.x, size.y}, large{0, 0, size.x * 3, size.y * 2},
        small{0, 0, size.x / 2 + 1, size.y / 2 + 1}, part{1, 1, size.x / 2, size.y / 2};
    const SDL_FRect turned{0, 0, size.x * 1.5f, size.y * 1.5f};
    for (SDL_BlendMode mode : {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND}) {
        SDL_SetTextureBlendMode(t, mode);
        SDL_SetRenderDrawBlendMode(renderer_, mode);
        for (Uint8 tint : {Uint8{255}, Uint8{128}}) {
            SDL_SetTextureColorMod(t, 255, tint, tint);
            SDL_SetTextureAlphaMod(t, tint);
            SDL_RenderCopy(renderer_, t, nullptr, &exact);
            SDL_RenderCopy(renderer_, t, &part, &part);
            SDL_RenderCopy(renderer_, t, nullptr, &large);
            SDL_RenderCopy(renderer_, t, nullptr, &small);
            SDL_RenderCopyExF(renderer_, t, nullptr, &turned, 30, nullptr, SDL_FLIP_VERTICAL);
            SDL_SetRenderDrawColor(renderer_, 255, tint, tint, tint);
            SDL_RenderFillRect(renderer_, &large);
        }
    }
}

SdlRenderer::~SdlRenderer() = default;

Status SdlRenderer::open() {
    return fonts_.open();
}

Rect SdlRenderer::currentViewport() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return letterbox(1080, 1920);
    return letterbox(w, h);
}

void SdlRenderer::render(const std::vector<DrawItem>& items) {
    // Until the first picture, a frame whose scene is already on its way out (the start-up
    // scene, which hands over to the title at once) is not drawn: the window's first
    // picture is the screen it goes to, complete, since the first picture waits for its
    // rasters. Pictures for files draw every frame they are asked for.
    if (present_ && !drewFirst_ && screenshot_.empty() && SceneManager::replacing()) return;
    viewport_ = currentViewport();
    k_ = viewport_.width / Canvas::kWidth;
    const double started = FrameBudget::threadSeconds();
    const double uploading = collect(items);
    if (!items.empty()) drewFirst_ = true;
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Nothing a graphic draws past the canvas's edge may show on the bars.
    const SDL_Rect clip{static_cast<int>(viewport_.x), static_cast<int>(viewport_.y),
                        static_cast<int>(viewport_.width), static_cast<int>(viewport_.height)};
    const size_t first = clearUnder(items, clip);
    cull(items, first, clip);
    SDL_RenderSetClipRect(renderer_, &clip);
    drawFrom(items, first);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (!screenshot_.empty()) saveScreenshot();
    if (present_) {
        SDL_RenderPresent(renderer_);
        PresentReport::firstPresent();
    }
    budget_.ended(FrameBudget::threadSeconds() - started - uploading);
    sprites_.endFrame();
    texts_.endFrame();
    turns_.endFrame();
}

double SdlRenderer::collect(const std::vector<DrawItem>& items) {
    // Only the first picture waits for its rasters (and renderers onto a picture, and any
    // frame kept as a screenshot, always do): a later screen comes up behind its fade,
    // which covers the frame or two its rasters take to arrive from the workers or the
    // disk cache.
    const long screen = SceneManager::loadCount();
    if (screen != screen_ && screen_ >= 0) sprites_.newScreen();
    screen_ = screen;
    request(items);
    const bool wait = !drewFirst_ || !screenshot_.empty();
    // The software renderer's frames take several milliseconds to draw anyway: its uploads
    // keep their fixed share rather than the least of a GPU frame's.
    const double before = FrameBudget::threadSeconds();
    sprites_.collect(wait,
                     sprites_.keepsStrips() ? budget_.uploadSeconds() : FrameBudget::kMostSeconds);
    const double uploading = FrameBudget::threadSeconds() - before;
    texts_.collect(wait);
    return uploading;
}

size_t SdlRenderer::clearUnder(const std::vector<DrawItem>& items, const SDL_Rect& clip) {
    // A full-screen opaque picture overwrites every pixel: clearing and drawing what lies
    // under it are wasted passes over the screen (the stage screen behind the stage select
    // panel cost a software GL a third of the frame).
    size_t first = items.size();
    while (first > 0 && !coversOutput(items[first - 1], clip)) --first;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, byte(barColor.r), byte(barColor.g), byte(barColor.b), 255);
    if (first > 0) return first - 1;
    SDL_RenderClear(renderer_);
    if (canvasColor != barColor) {
        SDL_SetRenderDrawColor(renderer_, byte(canvasColor.r), byte(canvasColor.g),
                               byte(canvasColor.b), 255);
        SDL_RenderSetClipRect(renderer_, &clip);
        SDL_RenderFillRect(renderer_, &clip);
    }
    return 0;
}

void SdlRenderer::cull(const std::vector<DrawItem>& items, size_t first, const SDL_Rect& clip) {
    stripDraws_ = stripsCovered_ = 0;
    if (!sprites_.keepsStrips()) return;
    coversBefore_.swap(coversNow_);
    coversNow_.clear();
    covers_.clear();
    // From the top down, so each draw is judged by the covers drawn after it.
    for (size_t i = items.size(); i-- > first;) {
        const DrawItem& item = items[i];
        if (item.kind == DrawKind::Image) {
            const Image& image = item.image();
            if (image.sprite.empty()) {
                addCover(item, nullptr, {}, clip);
                continue;
            }
            const Placement p = place(item);
            const auto raster = sprites_.sprite(image.sprite, p.pixels, &image);
            if (!raster.strips.empty()) showStrips(item, raster, p, clip);
            addCover(item, &raster, p, clip);
        } else if (item.kind == DrawKind::RawImage) {
            const RawImage& raw = item.rawImage();
            if (!raw.texture.starts_with("icon:") && !raw.texture.starts_with("art:")) continue;
            const auto raster = sprites_.sprite(raw.texture, item.size * k_, &raw);
            sprites_.consider(raster);
            for (size_t s = 0; s < raster.strips.size(); ++s) sprites_.show(raster, s);
        }
    }
    sprites_.restoreShown();
}

void SdlRenderer::showStrips(const DrawItem& item, const SpriteCache::Raster& raster,
                             const Placement& p, const SDL_Rect& clip) {
    sprites_.consider(raster);
    if (!upright(item)) {
        for (size_t s = 0; s < raster.strips.size(); ++s) sprites_.show(raster, s);
        return;
    }
    // The copy drawImage makes: the visible part at its own size, else all of it.
    const SDL_Rect out = outputRect(p.topLeft, p.size);
    SDL_Rect src{0, 0, raster.pixels.x, raster.pixels.y}, dst = out;
    if (visiblePartOnly(item, raster, out)) {
        src = raster.visible;
        dst = {out.x + src.x, out.y + src.y, src.w, src.h};
    }
    if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return;
    cutIntoStrips(raster.strips, raster.spans, src,
                  {static_cast<float>(dst.x), static_cast<float>(dst.y), static_cast<float>(dst.w),
                   static_cast<float>(dst.h)},
                  {0, 0}, false, pieces_);
    for (const StripPiece& piece : pieces_) {
        // Every pixel it may touch, with one more for the filtering of a scaled copy.
        const int x0 = static_cast<int>(std::floor(piece.dst.x)) - 1;
        const int y0 = static_cast<int>(std::floor(piece.dst.y)) - 1;
        const int x1 = static_cast<int>(std::ceil(piece.dst.x + piece.dst.w)) + 1;
        const int y1 = static_cast<int>(std::ceil(piece.dst.y + piece.dst.h)) + 1;
        if (covered({x0, y0, x1 - x0, y1 - y0}, clip))
            ++stripsCovered_;
        else
            sprites_.show(raster, piece.strip);
    }
}

namespace {
// The whole pixels a rectangle given in fractions certainly fills: all of it when its edges
// are whole, else those inside less one (a renderer may cut a fraction off its size).
SDL_Rect inside(const SDL_FRect& f) {
    const auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1e-3f; };
    if (whole(f.x) && whole(f.y) && whole(f.w) && whole(f.h))
        return {static_cast<int>(std::lround(f.x)), static_cast<int>(std::lround(f.y)),
                static_cast<int>(std::lround(f.w)), static_cast<int>(std::lround(f.h))};
    const int x0 = static_cast<int>(std::ceil(f.x)) + 1, y0 = static_cast<int>(std::ceil(f.y)) + 1;
    return {x0, y0, static_cast<int>(std::floor(f.x + f.w)) - 1 - x0,
            static_cast<int>(std::floor(f.y + f.h)) - 1 - y0};
}
}  // namespace

void SdlRenderer::addCover(const DrawItem& item, const SpriteCache::Raster* raster,
                           const Placement& p, const SDL_Rect& clip) {
    if (item.color.a < 1.f || std::fabs(item.angle) >= 0.001f) return;
    SDL_Rect r;
    if (!raster) {
        // A plain colour rectangle.
        const float x = viewport_.x + item.topLeft.x * k_, y = viewport_.y + item.topLeft.y * k_;
        r = inside({x, y, item.size.x * k_, item.size.y * k_});
    } else {
        if (!upright(item) || !raster->texture || raster->fallback ||
            raster->opaqueBottom <= raster->opaqueTop)
            return;
        const SDL_Rect out = outputRect(p.topLeft, p.size);
        if (raster->pixels.x != out.w || raster->pixels.y != out.h) return;  // drawn scaled
        // A strip of it that shows must be there to paint.
        for (const RasterStrip& s : raster->strips)
            if (s.shown == sprites_.frame() && !s.texture) return;
        r = {out.x, out.y + raster->opaqueTop, out.w, raster->opaqueBottom - raster->opaqueTop};
    }
    if (!SDL_IntersectRect(&r, &clip, &r)) return;
    // Whatever painted it (one room's picture swapped for another's at the same place is
    // still a cover).
    const auto same = [&](const SDL_Rect& c) { return SDL_RectEquals(&c, &r); };
    if (std::any_of(coversBefore_.begin(), coversBefore_.end(), same)) covers_.push_back(r);
    coversNow_.push_back(r);
}

bool SdlRenderer::covered(SDL_Rect r, const SDL_Rect& clip) {
    if (!SDL_IntersectRect(&r, &clip, &r)) return true;  // drawn nowhere
    // The rows of the covers that span its width, joined.
    spans_.clear();
    for (const SDL_Rect& c : covers_) {
        if (c.x > r.x || c.x + c.w < r.x + r.w) continue;
        const int a = std::max(c.y, r.y), b = std::min(c.y + c.h, r.y + r.h);
        if (a < b) spans_.emplace_back(a, b);
    }
    std::sort(spans_.begin(), spans_.end());
    int reach = r.y;
    for (const auto& [a, b] : spans_) {
        if (a > reach) return false;
        reach = std::max(reach, b);
    }
    return reach >= r.y + r.h;
}

void SdlRenderer::drawFrom(const std::vector<DrawItem>& items, size_t first) {
    batch_.clear();
    for (size_t i = first; i < items.size(); ++i) batch_.push_back(batched(items[i]));
    batchOrder(batch_, order_);
    for (const size_t at : order_) {
        const DrawItem& item = items[first + at];
        switch (item.kind) {
            case DrawKind::Image:
                drawImage(item);
                break;
            case DrawKind::RawImage:
                drawRawImage(item);
                break;
            case DrawKind::Text:
                drawText(item);
                break;
        }
    }
}

void SdlRenderer::warm(const std::vector<DrawItem>& items) {
    // Every frame of a renderer onto a picture waits for its rasters anyway. (The first
    // picture does too, but one warmed before it comes up sooner.)
    if (sprites_.waitsForRasters()) return;
    viewport_ = currentViewport();
    k_ = viewport_.width / Canvas::kWidth;
    for (const DrawItem& item : items) {
        if (item.kind == DrawKind::Image && !item.image().sprite.empty())
            sprites_.prefetch(item.image().sprite, place(item).pixels);
        else if (item.kind == DrawKind::Text)
            texts_.request(item.text(), item.size * k_, item.scale * k_, nullptr);
    }
}

void SdlRenderer::request(const std::vector<DrawItem>& items) {
    for (const DrawItem& item : items) {
        if (item.kind == DrawKind::Image) {
            const Image& image = item.image();
            if (image.sprite.empty()) continue;
            sprites_.sprite(image.sprite, place(item).pixels, &image);
        } else if (item.kind == DrawKind::RawImage) {
            const RawImage& raw = item.rawImage();
            if (raw.texture.starts_with("icon:") || raw.texture.starts_with("art:"))
                sprites_.sprite(raw.texture, item.size * k_, &raw);
        } else if (item.kind == DrawKind::Text) {
            texts_.request(item.text(), item.size * k_, item.scale * k_, item.graphic);
        }
    }
}

bool SdlRenderer::coversOutput(const DrawItem& item, const SDL_Rect& clip) {
    if (item.kind != DrawKind::Image || !upright(item) || item.color.a < 1.f) return false;
    const Image& image = item.image();
    if (image.sprite.empty() || image.preserveAspect) return false;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return false;
    if (clip.x > 0 || clip.y > 0 || clip.x + clip.w < w || clip.y + clip.h < h) return false;
    const SDL_Rect out = outputRect(item.topLeft, item.size);
    if (out.x > 0 || out.y > 0 || out.x + out.w < w || out.y + out.h < h) return false;
    // The same raster drawImage asks for next, so this costs a look-up.
    const auto raster = sprites_.sprite(
        image.sprite, {static_cast<float>(out.w), static_cast<float>(out.h)}, &image);
    return raster.texture && !raster.fallback && raster.opaque && raster.pixels.x == out.w &&
           raster.pixels.y == out.h;
}

BatchedDraw SdlRenderer::batched(const DrawItem& item) {
    BatchedDraw d;
    DrawItem shown = item;
    if (item.kind == DrawKind::Text) {
        // A text's ink may reach past its rectangle: where it is actually copied to.
        TextCache::Placed placed;
        if (!texts_.place(item.text(), item.size * k_, item.scale * k_, placed, item.graphic))
            return d;  // draws nothing
        if (placed.shared) d.texture = reinterpret_cast<uintptr_t>(placed.texture);
        const Vec2 offset = placed.offset / k_;
        shown.topLeft += offset;
        shown.size = placed.size / k_;
        shown.pivot -= offset;
    } else if (item.kind == DrawKind::Image) {
        const Image& image = item.image();
        if (image.sprite.empty()) {
            d.texture = std::fabs(item.angle) < 0.001f ? 1 + (item.color.a < 1.f) : 3;
        } else {
            // The same sprite at the same raster size is the same texture, and small rasters
            // share the atlas's pages.
            const Vec2 pixels = place(item).pixels;
            const auto raster = sprites_.sprite(image.sprite, pixels, &image);
            d.texture = raster.shared ? reinterpret_cast<uintptr_t>(raster.texture)
                                      : (std::hash<std::string>{}(image.sprite) | 4) ^
                                            (static_cast<uint64_t>(std::lround(pixels.x)) << 32) ^
                                            static_cast<uint64_t>(std::lround(pixels.y)) << 16;
        }
    }
    Vec2 c[4];
    shown.corners(c);
    d.x0 = d.x1 = c[0].x, d.y0 = d.y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        d.x0 = std::min(d.x0, c[i].x), d.x1 = std::max(d.x1, c[i].x);
        d.y0 = std::min(d.y0, c[i].y), d.y1 = std::max(d.y1, c[i].y);
    }
    // In output pixels, with a pixel's margin for the rounding and the filtering at the edges.
    d.x0 = viewport_.x + d.x0 * k_ - 1, d.x1 = viewport_.x + d.x1 * k_ + 1;
    d.y0 = viewport_.y + d.y0 * k_ - 1, d.y1 = viewport_.y + d.y1 * k_ + 1;
    return d;
}

bool SdlRenderer::upright(const DrawItem& item) {
    return std::fabs(item.angle) < 0.001f && !item.flipX && !item.flipY;
}

SDL_Rect SdlRenderer::outputRect(Vec2 topLeft, Vec2 size) const {
    // Whole pixels the way SDL places a rectangle given in fractions, so its raster, made at
    // exactly this size, is copied without scaling.
    return {static_cast<int>(viewport_.x + topLeft.x * k_),
            static_cast<int>(viewport_.y + topLeft.y * k_), static_cast<int>(size.x * k_),
            static_cast<int>(size.y * k_)};
}

SdlRenderer::Turned SdlRenderer::turned(Vec2 topLeft, Vec2 size, Vec2 pivot,
                                        const DrawItem& item) const {
    const int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
    return {{viewport_.x + topLeft.x * k_, viewport_.y + topLeft.y * k_, size.x * k_, size.y * k_},
            {pivot.x * k_, pivot.y * k_},
            static_cast<SDL_RendererFlip>(flip)};
}

// `topLeft`, `size` and `pivot` in canvas pixels, the pivot from topLeft. An upright copy
// goes to `outputRect`, or to `pixels` (the texture's own size) placed at the rounded corner.
void SdlRenderer::copy(SDL_Texture* texture, const SDL_Rect* src, Vec2 topLeft, Vec2 size,
                       Vec2 pivot, const DrawItem& item, SDL_Point pixels) {
    modulate(texture, item.color);
    if (upright(item)) {
        SDL_Rect dst = outputRect(topLeft, size);
        if (pixels.x > 0 && pixels.y > 0) dst.w = pixels.x, dst.h = pixels.y;
        if (dst.w > 0 && dst.h > 0) SDL_RenderCopy(renderer_, texture, src, &dst);
        return;
    }
    const Turned t = turned(topLeft, size, pivot, item);
    if (software_)
        turns_.draw(texture, src, t.dst, item.angle, t.center, t.flip, item.graphic);
    else
        SDL_RenderCopyExF(renderer_, texture, src, &t.dst, item.angle, &t.center, t.flip);
}

void SdlRenderer::copy(const SpriteCache::Raster& raster, const SDL_Rect* src, Vec2 topLeft,
                       Vec2 size, Vec2 pivot, const DrawItem& item) {
    if (raster.strips.empty()) {
        SDL_Rect room;
        copy(raster.texture, inTexture(raster, src, room), topLeft, size, pivot, item);
        return;
    }
    eachTexture(raster, [&](SDL_Texture* t) { modulate(t, item.color); });
    if (upright(item)) {
        const SDL_Rect dst = outputRect(topLeft, size);
        if (dst.w > 0 && dst.h > 0) copyUpright(raster, src, dst);
        return;
    }
    const Turned t = turned(topLeft, size, pivot, item);
    const SDL_Rect whole{0, 0, raster.pixels.x, raster.pixels.y};
    copyStrips(raster, src ? *src : whole, t.dst, item.angle, t.center, t.flip);
}

void SdlRenderer::copyUpright(const SpriteCache::Raster& raster, const SDL_Rect* src,
                              const SDL_Rect& dst) {
    if (raster.strips.empty()) {
        SDL_Rect room;
        SDL_RenderCopy(renderer_, raster.texture, inTexture(raster, src, room), &dst);
        return;
    }
    const SDL_Rect whole{0, 0, raster.pixels.x, raster.pixels.y};
    copyStrips(raster, src ? *src : whole,
               {static_cast<float>(dst.x), static_cast<float>(dst.y), static_cast<float>(dst.w),
                static_cast<float>(dst.h)},
               0, {0, 0}, SDL_FLIP_NONE);
}

void SdlRenderer::copyStrips(const SpriteCache::Raster& raster, const SDL_Rect& src,
                             const SDL_FRect& dst, double angle, SDL_FPoint center,
                             SDL_RendererFlip flip) {
    cutIntoStrips(raster.strips, raster.spans, src, dst, center, (flip & SDL_FLIP_VERTICAL) != 0,
                  pieces_);
    const bool plain = angle == 0 && flip == SDL_FLIP_NONE;
    for (const StripPiece& p : pieces_) {
        const RasterStrip& s = raster.strips[p.strip];
        // Left out: wholly under opaque pictures drawn later (cull).
        if (s.considered == sprites_.frame() && s.shown != sprites_.frame()) continue;
        SDL_Texture* t = s.texture;
        if (!t) continue;
        ++stripDraws_;
        SDL_Rect room;
        const SDL_Rect* from = inTexture(raster, &p.src, room);
        if (plain)
            SDL_RenderCopyF(renderer_, t, from, &p.dst);
        else
            SDL_RenderCopyExF(renderer_, t, from, &p.dst, angle, &p.center, flip);
    }
}

SdlRenderer::Placement SdlRenderer::place(const DrawItem& item) {
    const Image& image = item.image();
    Vec2 topLeft = item.topLeft, size = item.size, pivot = item.pivot;
    if (image.preserveAspect) {
        // The picture's own shape, as large as fits, centred in the rectangle.
        const auto native = sprites_.nativeSize(image.sprite);
        if (native.x > 0 && native.y > 0) {
            const float s = std::min(size.x / native.x, size.y / native.y);
            const Vec2 fitted{native.x * s, native.y * s};
            const Vec2 inset = (size - fitted) / 2;
            topLeft += inset;
            pivot -= inset;
            size = fitted;
        }
    }
    Vec2 pixels = size * k_;
    if (upright(item)) {
        const SDL_Rect out = outputRect(topLeft, size);
        pixels = {static_cast<float>(out.w), static_cast<float>(out.h)};
    }
    return {topLeft, size, pivot, pixels};
}

void SdlRenderer::drawImage(const DrawItem& item) {
    const Image& image = item.image();
    if (image.sprite.empty()) {
        // A plain colour rectangle; upright ones are filled directly (much cheaper in software).
        if (std::fabs(item.angle) < 0.001f) {
            SDL_SetRenderDrawBlendMode(
                renderer_, item.color.a >= 1.f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, byte(item.color.r), byte(item.color.g),
                                   byte(item.color.b), byte(item.color.a));
            const SDL_FRect r{viewport_.x + item.topLeft.x * k_, viewport_.y + item.topLeft.y * k_,
                              item.size.x * k_, item.size.y * k_};
            SDL_RenderFillRectF(renderer_, &r);
            return;
        }
        copy(sprites_.white(), nullptr, item.topLeft, item.size, item.pivot, item);
        return;
    }
    const auto [topLeft, size, pivot, pixels] = place(item);
    const auto raster = sprites_.sprite(image.sprite, pixels, &image);
    if (!raster.texture) return;
    const bool copyOnly = copiedWhole(item, raster);
    eachTexture(raster, [&](SDL_Texture* t) {
        SDL_SetTextureBlendMode(t, copyOnly ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    });
    if (upright(item)) {
        const SDL_Rect out = outputRect(topLeft, size);
        if (visiblePartOnly(item, raster, out)) {
            // Drawn at its own size: only the part that shows is blended.
            const SDL_Rect& v = raster.visible;
            if (v.w <= 0 || v.h <= 0) return;
            eachTexture(raster, [&](SDL_Texture* t) { modulate(t, item.color); });
            copyUpright(raster, &v, {out.x + v.x, out.y + v.y, v.w, v.h});
            return;
        }
    }
    copy(raster, nullptr, topLeft, size, pivot, item);
}

void SdlRenderer::drawRawImage(const DrawItem& item) {
    const RawImage& raw = item.rawImage();
    if (raw.texture.empty()) {
        copy(sprites_.white(), nullptr, item.topLeft, item.size, item.pivot, item);
        return;
    }
    if (raw.texture.starts_with("icon:") || raw.texture.starts_with("art:")) {
        const auto raster = sprites_.sprite(raw.texture, item.size * k_, &raw);
        if (raster.texture) copy(raster, nullptr, item.topLeft, item.size, item.pivot, item);
        return;
    }
    Vec2 texSize;
    const auto pic = sprites_.picture(raw.texture, &texSize);
    if (!pic.texture) return;
    // uvRect counts from the picture's lower-left corner, as the rest of the canvas does.
    const Rect uv = raw.uvRect;
    SDL_Rect src{static_cast<int>(std::lround(uv.x * texSize.x)),
                 static_cast<int>(std::lround((1 - uv.y - uv.height) * texSize.y)),
                 static_cast<int>(std::lround(uv.width * texSize.x)),
                 static_cast<int>(std::lround(uv.height * texSize.y))};
    const bool whole =
        pic.fallback || (src.x == 0 && src.y == 0 && src.w == static_cast<int>(texSize.x) &&
                         src.h == static_cast<int>(texSize.y));
    if (!whole && (src.w <= 0 || src.h <= 0)) return;
    copy(pic.texture, whole ? nullptr : &src, item.topLeft, item.size, item.pivot, item);
}

void SdlRenderer::drawText(const DrawItem& item) {
    TextCache::Placed placed;
    if (!texts_.place(item.text(), item.size * k_, item.scale * k_, placed, item.graphic)) return;
    // The laid-out text is positioned in output pixels from the rectangle's corner; rotate
    // it about the same pivot as the rectangle.
    // The text's colour is already in its picture (a tinted copy is the software renderer's
    // slow path); only the alpha is applied here.
    const Vec2 offset = placed.offset / k_;
    DrawItem untinted = item;
    untinted.color = {1, 1, 1, item.color.a};
    copy(placed.texture, placed.src(), item.topLeft + offset, placed.size / k_, item.pivot - offset,
         untinted, {static_cast<int>(placed.size.x), static_cast<int>(placed.size.y)});
}

SDL_Surface* SdlRenderer::readPixels() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) !=
        0) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

void SdlRenderer::saveScreenshot() {
    const std::filesystem::path file = std::move(screenshot_);
    screenshot_.clear();
    SDL_Surface* s = readPixels();
    if (!s) {
        screenshotError_ = std::string("cannot read the picture back: ") + SDL_GetError();
        return;
    }
    if (IMG_SavePNG(s, file.c_str()) != 0) {
        screenshotError_ = "cannot write " + file.string() + ": " + IMG_GetError();
    } else {
        screenshotError_.clear();
        ++screenshotsTaken_;
    }
    SDL_FreeSurface(s);
}

}  // namespace tricklet
