#include "backends/sdl/SpriteCache.h"

#include <SDL2/SDL_image.h>
#include <lz4.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>

#include "backends/sdl/SvgStretch.h"
#include "backends/sdl/TextureFormat.h"
#include "backends/sdl/VisibleBox.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/render/PngHeader.h"
#include "engine/render/SpriteSource.h"
#include "engine/render/TextureStore.h"

namespace tricklet {
namespace fs = std::filesystem;

namespace {
// Uploading is the main thread's share of a raster, about a millisecond a megabyte on a
// software GL: a frame fills textures a band of rows at a time and stops once it has spent
// the time its frame gives it (FrameBudget), the rest following in the next frames. A
// full-screen background takes a dozen frames of a fade, and no frame of play goes over
// its time.
constexpr size_t kUploadBandBytes = 192u << 10;
// Finished rasters waiting for their textures, at most (more wait in the pool, whose
// workers then stop for room): the pixels on their way are memory on top of the textures.
constexpr size_t kUploadQueueBytes = 9u << 20;
// Making a texture costs a software GL about half a millisecond a megabyte (it clears the
// memory, page by page), and destroying one a fifth of that: a texture of half a megabyte
// or more is made first in its frame's uploads, and one this large (a whole raster on the
// software renderer; a GPU renderer's large rasters are strips) never in a frame that has
// destroyed one.
constexpr size_t kMadeFirst = 512u << 10;
constexpr size_t kLargeTexture = 2u << 20;
constexpr int kMaxRaster = 4096;
constexpr uint32_t kMaxPictureSide = 4096;

bool readText(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

SDL_Surface* rasterise(const std::string& svg, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return s;
}

// A missing picture shows as a pale grey tile with a red cross: plainly wrong, never a crash.
SDL_Surface* fallbackSurface() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const bool edge = x < 2 || y < 2 || x > 29 || y > 29;
            const bool cross = std::abs(x - y) < 2 || std::abs(x + y - 31) < 2;
            px[y * (s->pitch / 4) + x] = edge || cross ? 0xffd03030u : 0xffe8e8e8u;
        }
    return s;
}

// Pictures arrive in whatever order their decoder gives; in the textures' own (TextureFormat.h)
// they are copied and blended by the software renderer's fast loops instead of its
// per-channel ones, and go up to a GPU without a converting pass.
SDL_Surface* inOrder(SDL_Surface* s, Uint32 format) {
    if (!s || s->format->format == format) return s;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, format, 0);
    SDL_FreeSurface(s);
    return converted;
}

// Each strip's texture rows (a few kilobytes for a megabyte of art), from which a strip let
// go is made again at once.
std::vector<std::vector<char>> packStrips(const uint32_t* px, int w, int h,
                                          const std::vector<RasterStrip>& strips) {
    std::vector<std::vector<char>> packed;
    for (const RasterStrip& s : strips) {
        const int first = s.sourceRow(0, h), last = s.sourceRow(s.filledRows() - 1, h);
        const int bytes = (last - first + 1) * w * 4;
        std::vector<char> blob(static_cast<size_t>(LZ4_compressBound(bytes)));
        const int n =
            LZ4_compress_default(reinterpret_cast<const char*>(px + static_cast<size_t>(first) * w),
                                 blob.data(), bytes, static_cast<int>(blob.size()));
        blob.resize(n > 0 ? static_cast<size_t>(n) : 0);  // none: that strip is never let go
        blob.shrink_to_fit();
        packed.push_back(std::move(blob));
    }
    return packed;
}

SDL_Texture* textureOf(SDL_Renderer* r, SDL_Surface* s, Uint32 format) {
    s = inOrder(s, format);
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_STATIC, s->w, s->h);
    if (t && SDL_UpdateTexture(t, nullptr, s->pixels, s->pitch) != 0) {
        SDL_DestroyTexture(t);
        t = nullptr;
    }
    SDL_FreeSurface(s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, bool waitForRasters, DiskCache disk)
    : renderer_(renderer),
      format_(textureFormatFor(renderer)),
      wait_(waitForRasters),
      pool_(std::make_unique<RasterPool>(std::move(disk))) {
    SDL_Surface* w = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (w) SDL_FillRect(w, nullptr, 0xffffffffu);
    white_ = textureOf(renderer_, w, format_);
    fallback_ = textureOf(renderer_, fallbackSurface(), format_);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE)) {
        stripBytes_ = kStripBytes;
        budgetBytes_ = kBudgetBytes;
        atlas_ = std::make_unique<TextureAtlas>(renderer_, format_);
    }
}

SpriteCache::~SpriteCache() {
    pool_.reset();  // the workers stop before the textures go
    const auto destroy = [](std::span<const RasterStrip> strips, const TextureAtlas::Place& place) {
        if (place) return;  // the atlas's page
        for (const RasterStrip& s : strips)
            if (s.texture) SDL_DestroyTexture(s.texture);
    };
    for (auto& u : uploads_) destroy(u.strips, u.place);
    for (auto& [k, e] : rasters_) destroy(e.strips, e.place);
    for (const Doomed& d : doomed_) SDL_DestroyTexture(d.texture);
    for (auto& [k, p] : pictures_) SDL_DestroyTexture(p.texture);
    SDL_DestroyTexture(white_);
    SDL_DestroyTexture(fallback_);
}

int SpriteCache::bucket(float pixels) {
    const int exact = std::max(1, static_cast<int>(std::ceil(pixels - 0.01f)));
    if (exact <= 48) return exact;
    // 48 * 1.04^n: never more than 4% larger than drawn.
    const double n = std::ceil(std::log(exact / 48.0) / std::log(1.04) - 1e-9);
    return std::min(kMaxRaster,
                    std::max(exact, static_cast<int>(std::ceil(48.0 * std::pow(1.04, n)))));
}

void SpriteCache::warnOnce(const std::string& key, const std::string& message) {
    if (warned_.insert(key).second) Debug::logError(message);
}

std::string SpriteCache::check(const std::string& name, const fs::path& contentRoot) {
    const auto path = SpriteSource::resolve(name, contentRoot);
    if (!path) return "sprite \"" + name + "\" is neither icon:NAME nor art:PATH";
    std::string svg;
    if (!readText(*path, svg)) return "sprite \"" + name + "\": " + path->string() + " is missing";
    if (svg.find("<svg") == std::string::npos)
        return "sprite \"" + name + "\": " + path->string() + " is not an SVG picture";
    if (const std::string problem = SpriteSource::svgProblem(svg); !problem.empty())
        return "sprite \"" + name + "\": " + path->string() + " " + problem;
    SDL_Surface* s = rasterise(svg, 8, 8);
    if (!s)
        return "sprite \"" + name + "\": " + path->string() + " cannot be drawn (" +
               IMG_GetError() + ")";
    SDL_FreeSurface(s);
    return "";
}

const SpriteCache::Source& SpriteCache::source(const std::string& name) {
    auto [it, fresh] = sources_.try_emplace(name);
    Source& src = it->second;
    if (!fresh) return src;
    Engine* engine = Engine::tryCurrent();
    const auto path = SpriteSource::resolve(name, engine ? engine->contentRoot() : fs::path{});
    if (!path) {
        warnOnce(name, "art: sprite \"" + name +
                           "\" is neither icon:NAME nor art:PATH; drawing the placeholder");
    } else if (std::string text; !readText(*path, text) || text.find("<svg") == std::string::npos) {
        warnOnce(name, "art: sprite \"" + name + "\": " + path->string() +
                           " is missing or not an SVG; drawing the placeholder");
    } else if (const std::string problem = SpriteSource::svgProblem(text); !problem.empty()) {
        // Never handed to the rasteriser: it could take minutes or gigabytes.
        warnOnce(name, "art: sprite \"" + name + "\": " + path->string() + " " + problem +
                           "; drawing the placeholder");
        return src;
    } else if (const auto n = SpriteSource::declaredSize(text)) {
        src.svg = std::make_shared<const std::string>(std::move(text));
        src.native = *n;
        src.ok = true;
    }
    if (path && !src.ok)
        warnOnce(name, "art: sprite \"" + name + "\": " + path->string() +
                           " cannot be drawn; drawing the placeholder");
    return src;
}

Vec2 SpriteCache::nativeSize(const std::string& name) {
    const Source& src = source(name);
    return src.ok ? src.native : Vec2{32, 32};
}

SpriteCache::Raster SpriteCache::ready(const Entry& e, const Source& src) {
    Raster r{nullptr, src.native, false, e.opaque, e.pixels, e.visible};
    r.opaqueTop = e.opaqueTop, r.opaqueBottom = e.opaqueBottom;
    if (e.place) r.at = {e.place.rect.x, e.place.rect.y}, r.shared = true;
    if (e.strips.size() == 1 && e.spans.empty()) {
        r.texture = e.strips.front().texture;
        return r;
    }
    r.strips = e.strips;
    r.spans = e.spans;
    for (const RasterStrip& s : e.strips)
        if (s.texture) {
            r.texture = s.texture;
            break;
        }
    return r;
}

const SpriteCache::Entry* SpriteCache::standIn(const std::string& name, const void* owner) {
    // What this graphic drew last is always of this sprite: sprite() starts a graphic's
    // record afresh when the sprite drawn there changes.
    if (auto last = lastSize_.find(owner); last != lastSize_.end())
        if (auto it = rasters_.find(last->second.drawn); it != rasters_.end()) return &it->second;
    auto it = rasters_.lower_bound(Key{name, 0, 0});
    return it != rasters_.end() && std::get<0>(it->first) == name ? &it->second : nullptr;
}

SpriteCache::Raster SpriteCache::sprite(const std::string& name, Vec2 pixels, const void* owner) {
    const Source& src = source(name);
    if (!src.ok) return {fallback_, {32, 32}, true};
    // Rasterise along the axis that needs the larger scale, so the raster covers the rectangle.
    const bool byWidth = pixels.x / src.native.x >= pixels.y / src.native.y;
    // A sprite at rest is rasterised at exactly its size, stretched to the rectangle's shape
    // (drawn without any scaling, which is also the cheap path of the software renderer);
    // one whose size keeps changing (a tween) is drawn scaled from the raster it has.
    const float along = byWidth ? pixels.x : pixels.y;
    const void* who = owner ? owner : static_cast<const void*>(&src);
    auto& last = lastSize_[who];
    // Graphics are known by address, and a graphic destroyed with its stage leaves its
    // address to the next one made: another sprite there starts afresh, neither resizing
    // nor standing in with the raster of what was drawn there before.
    if (last.name != name) last = LastSize{name, {}, {}, {}};
    const int exact = std::max(1, static_cast<int>(std::ceil(along - 0.01f)));
    const bool resizing = last.watch.update(exact, frame_);
    const int w = std::clamp(static_cast<int>(std::lround(pixels.x)), 1, kMaxRaster);
    const int h = std::clamp(static_cast<int>(std::lround(pixels.y)), 1, kMaxRaster);
    Key key{name, w, h};
    auto it = rasters_.find(key);
    if (it == rasters_.end() && resizing) {
        // One raster at a rounded-up size of its own shape serves the tween, and the graphic
        // waits for the one it asked for rather than asking again at each new size (a
        // growing banner was rasterised a dozen times while the screen's pictures queued).
        const auto tweenKey = [&] {
            const int n = bucket(along);
            const float aspect = src.native.x / src.native.y;
            return byWidth
                       ? Key{name, n,
                             std::clamp(static_cast<int>(std::lround(n / aspect)), 1, kMaxRaster)}
                       : Key{name,
                             std::clamp(static_cast<int>(std::lround(n * aspect)), 1, kMaxRaster),
                             n};
        };
        if (const Entry* other = standIn(name, who)) {
            const_cast<Entry*>(other)->lastUsed = frame_;
            const_cast<Entry*>(other)->screen = std::max(other->screen, screen_);
            return ready(*other, src);
        }
        if (asked_.count(last.asked) != 0) return {nullptr, src.native, false};
        key = tweenKey();
        last.asked = key;
        it = rasters_.find(key);
    }
    if (it == rasters_.end()) {
        ask(key, src);
        last.asked = key;
        const Entry* other = standIn(name, who);
        if (!other) return {nullptr, src.native, false};
        const_cast<Entry*>(other)->lastUsed = frame_;
        return ready(*other, src);
    }
    it->second.lastUsed = frame_;
    it->second.screen = std::max(it->second.screen, screen_);
    it->second.outgrown = false;
    // A graphic that has come to rest at another size leaves the raster of the size before
    // to go first (a tween's steps, a pulse's sizes).
    if (last.drawn != key)
        if (auto before = rasters_.find(last.drawn); before != rasters_.end())
            before->second.outgrown = true;
    last.drawn = key;
    return ready(it->second, src);
}

void SpriteCache::ask(const Key& key, const Source& src) {
    if (asked_.insert(key).second)
        pending_.emplace(pool_->submit(src.svg, src.native, std::get<1>(key), std::get<2>(key),
                                       keepsStrips(), format_),
                         key);
}

void SpriteCache::prefetch(const std::string& name, Vec2 pixels) {
    const Source& src = source(name);
    if (!src.ok) return;
    const Key key{name, std::clamp(static_cast<int>(std::lround(pixels.x)), 1, kMaxRaster),
                  std::clamp(static_cast<int>(std::lround(pixels.y)), 1, kMaxRaster)};
    if (auto it = rasters_.find(key); it != rasters_.end()) {
        it->second.screen = std::max(it->second.screen, screen_ + 1);
        // Strips let go come back during the fade, a few a frame, rather than all on the
        // next screen's first.
        const auto& strips = it->second.strips;
        if (std::any_of(strips.begin(), strips.end(),
                        [](const RasterStrip& s) { return !s.texture; }))
            remakes_.push_back(key);
        return;
    }
    prefetched_.insert(key);
    ask(key, src);
}

void SpriteCache::collect(bool wait, double uploadSeconds) {
    if (pending_.empty() && uploads_.empty() && doomed_.empty() && remakes_.empty()) return;
    const bool all = wait || wait_;
    if (!pending_.empty())
        for (auto& d : pool_->take(
                 all, uploadBytes_ < kUploadQueueBytes ? kUploadQueueBytes - uploadBytes_ : 0)) {
            auto p = pending_.find(d.ticket);
            if (p == pending_.end()) continue;
            const Key key = p->second;
            pending_.erase(p);
            if (d.rasterised) ++rasterisations_;
            if (!d.image.ok()) {
                asked_.erase(key);
                prefetched_.erase(key);
                const std::string& name = std::get<0>(key);
                warnOnce(name, "art: sprite \"" + name + "\" cannot be drawn at " +
                                   std::to_string(std::get<1>(key)) + "x" +
                                   std::to_string(std::get<2>(key)) + " (" + d.error +
                                   "); drawing the placeholder");
                continue;
            }
            Upload u;
            u.key = key;
            u.strips = planStrips(d.image.w, d.image.rowsKept(), stripBytes_);
            u.image = std::move(d.image);
            for (const RasterStrip& s : u.strips)
                u.textureBytes += RasterPool::bytesOf(u.image.w, s.height);
            if (u.strips.size() > 1)
                u.packing = std::async(std::launch::async, packStrips, u.image.pixels.data(),
                                       u.image.w, u.image.rowsKept(), u.strips);
            uploadBytes_ += u.image.bytes();
            uploads_.push_back(std::move(u));
        }
    // Pictures count in the budget from the moment they are asked for, by the textures they
    // will make: room is made before their pixels exist (on a worker, then waiting for
    // upload), not once their textures are made, so a new screen's pictures and the old
    // screen's textures are not held over the budget together.
    size_t coming = 0;
    for (const Upload& u : uploads_) coming += u.textureBytes;
    for (const auto& [ticket, key] : pending_) coming += comingBytes(key);
    evict(coming);
    Budget budget{
        SDL_GetPerformanceCounter(),
        static_cast<Uint64>(uploadSeconds * static_cast<double>(SDL_GetPerformanceFrequency())),
        all};
    destroyDoomed(budget);
    remakeSoon(budget);
    upload(budget);
}

void SpriteCache::remakeSoon(Budget& budget) {
    // One strip a frame, first: each is a texture made, as long as the frame's uploads.
    while (!remakes_.empty() && !budget.spent()) {
        const auto it = rasters_.find(remakes_.front());
        size_t gone = 0;
        if (it != rasters_.end())
            while (gone < it->second.strips.size() && it->second.strips[gone].texture) ++gone;
        if (it == rasters_.end() || gone == it->second.strips.size() || !remake(it->second, gone)) {
            remakes_.pop_front();
            continue;
        }
        budget.worked = true;
    }
}

size_t SpriteCache::comingBytes(const Key& key) const {
    const int w = std::get<1>(key);
    // Until it has been made once, its rows are not known to keep short.
    const auto seen = keptSeen_.find(key);
    const int h = seen != keptSeen_.end() ? seen->second : std::get<2>(key);
    size_t bytes = 0;
    for (const RasterStrip& s : planStrips(w, h, stripBytes_))
        bytes += RasterPool::bytesOf(w, s.height);
    return bytes;
}

bool SpriteCache::Budget::spent() const {
    return !all && SDL_GetPerformanceCounter() - start >= limit;
}

bool SpriteCache::wanted(const Doomed& d) const {
    for (const Upload& u : uploads_)
        if (u.image.w == d.w)
            for (size_t i = u.strip; i < u.strips.size(); ++i)
                if (!u.strips[i].texture && u.strips[i].height == d.h) return true;
    return false;
}

void SpriteCache::destroyDoomed(Budget& budget) {
    // What was let go goes before anything new is made, so the memory of the textures
    // leaving and of those arriving is not held for long at once; but one of the size an
    // arriving raster needs waits to be that texture.
    for (auto it = doomed_.begin(); it != doomed_.end() && !budget.spent();) {
        if (wanted(*it)) {
            ++it;
            continue;
        }
        const size_t bytes = RasterPool::bytesOf(it->w, it->h);
        if (bytes >= kLargeTexture) largeDestroyed_ = frame_;
        SDL_DestroyTexture(it->texture);
        it = doomed_.erase(it);
        budget.worked = true;
    }
}

void SpriteCache::upload(Budget& budget) {
    // A texture is filled a band of rows at a time, so a full-screen picture is spread
    // over a few frames rather than stalling one; it is drawn once it is whole.
    while (!uploads_.empty() && !budget.spent()) {
        Upload& u = uploads_.front();
        if (u.packing.valid()) {  // its rows are kept packed before they leave memory
            if (!budget.all &&
                u.packing.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
                break;
            u.packed = u.packing.get();
        }
        if (!u.strips[u.strip].texture) {
            if (!makeTexture(budget)) break;
            continue;  // (or given up); the time is looked at again before filling it
        }
        const RasterImage& img = u.image;
        const RasterStrip& strip = u.strips[u.strip];
        const size_t rowBytes = static_cast<size_t>(img.w) * 4;
        const int kept = img.rowsKept();
        const int left = strip.filledRows() - u.rowsDone;
        const int rows = budget.all
                             ? left
                             : static_cast<int>(std::clamp<size_t>(kUploadBandBytes / rowBytes, 1,
                                                                   static_cast<size_t>(left)));
        if (u.place)
            atlas_->fill(u.place, u.rowsDone, u.rowsDone + rows,
                         img.pixels.data() + static_cast<size_t>(u.rowsDone) * img.w, img.w);
        else
            fillRows(strip, u.rowsDone, u.rowsDone + rows, img.pixels.data(), 0, img.w, kept);
        budget.worked = true;
        u.rowsDone += rows;
        // The rows that no texture still to be filled reads leave memory as the textures
        // fill, rather than all at once when the last one is.
        const int next = u.rowsDone < strip.filledRows() ? strip.sourceRow(u.rowsDone, kept)
                         : u.strip + 1 < u.strips.size() ? u.strips[u.strip + 1].sourceRow(0, kept)
                                                         : kept;
        u.filledBytes = static_cast<size_t>(next) * rowBytes;
        if (u.rowsDone < strip.filledRows()) continue;  // the rest, while the frame's time lasts
        u.rowsDone = 0;
        if (++u.strip < u.strips.size()) continue;
        finishUpload();
    }
    // Once a frame, as far as the upload still going has got, and on the pool's chores
    // thread: giving pages back flushes every thread's address cache, a cost the main thread
    // paid for each band. An upload finished meanwhile frees its pixels whole.
    if (!uploads_.empty() && uploads_.front().filledBytes > uploads_.front().releasedBytes) {
        Upload& u = uploads_.front();
        pool_->release(u.image.pixels.data(), u.filledBytes);
        u.releasedBytes = u.filledBytes;
    }
}

void SpriteCache::fillRows(const RasterStrip& strip, int from, int to, const uint32_t* rows,
                           int first, int w, int h) {
    // In runs of rows that follow each other in the raster (a strip's borrowed edge row
    // repeats one).
    for (int k = from; k < to;) {
        const int row = strip.sourceRow(k, h);
        int run = 1;
        while (k + run < to && strip.sourceRow(k + run, h) == row + run) ++run;
        const SDL_Rect band{0, k, w, run};
        SDL_UpdateTexture(strip.texture, &band, rows + static_cast<size_t>(row - first) * w, w * 4);
        k += run;
    }
}

SDL_Texture* SpriteCache::takeDoomed(int w, int h) {
    for (auto it = doomed_.begin(); it != doomed_.end(); ++it)
        if (it->w == w && it->h == h) {
            SDL_Texture* t = it->texture;
            doomed_.erase(it);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            return t;
        }
    return nullptr;
}

bool SpriteCache::makeTexture(Budget& budget) {
    Upload& u = uploads_.front();
    RasterStrip& strip = u.strips[u.strip];
    const RasterImage& img = u.image;
    // A small raster goes on a page it shares with others; making a page costs what
    // making a texture does.
    if (atlas_ && u.strips.size() == 1 && atlas_->takes(img.w, strip.height)) {
        const bool page = atlas_->needsPage(img.w, strip.height);
        if (page && !budget.all && budget.worked) return false;
        if ((u.place = atlas_->reserve(img.w, strip.height))) {
            strip.texture = u.place.texture;
            budget.worked = budget.worked || page;
            return true;
        }
    }
    // One let go at this size is this texture, without the cost of a new one.
    if ((strip.texture = takeDoomed(img.w, strip.height))) return true;
    const size_t bytes = RasterPool::bytesOf(img.w, strip.height);
    if (!budget.all && bytes >= kMadeFirst && budget.worked) return false;
    if (!budget.all && bytes >= kLargeTexture && largeDestroyed_ == frame_) return false;
    strip.texture = newTexture(img.w, strip.height);
    budget.worked = true;
    if (!strip.texture) abandonUpload();
    return true;
}

SDL_Texture* SpriteCache::newTexture(int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STATIC, w, h);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

void SpriteCache::abandonUpload() {
    Upload& u = uploads_.front();
    if (u.packing.valid()) u.packing.wait();  // it reads the pixels
    giveUp(u.strips, u.place, u.image.w);
    asked_.erase(u.key);
    prefetched_.erase(u.key);
    uploadBytes_ -= u.image.bytes();
    pool_->dispose(std::move(u.image.pixels));
    uploads_.pop_front();
}

void SpriteCache::finishUpload() {
    Upload& u = uploads_.front();
    RasterImage& img = u.image;
    size_t bytes = 0;
    for (RasterStrip& s : u.strips) {
        bytes += RasterPool::bytesOf(img.w, s.height);
        s.shown = frame_;  // just made: as good as shown
    }
    if (u.place) bytes = 0;  // the atlas's pages count whole (textureBytes)
    bytes_ += bytes;
    const long screen = prefetched_.erase(u.key) ? screen_ + 1 : screen_;
    Entry& e = rasters_[u.key];
    e = Entry{};
    e.strips = std::move(u.strips);
    e.packed = std::move(u.packed);
    e.place = u.place;
    e.bytes = bytes;
    e.lastUsed = frame_;
    e.screen = screen;
    e.opaque = img.opaque;
    e.pixels = {img.w, img.h};
    e.visible = img.visible;
    e.opaqueTop = img.opaqueTop;
    e.opaqueBottom = img.opaqueBottom;
    e.keptRows = keptSeen_[u.key] = img.rowsKept();
    asked_.erase(u.key);
    uploadBytes_ -= img.bytes();
    e.spans = std::move(img.spans);
    pool_->dispose(std::move(u.image.pixels));
    uploads_.pop_front();
}

SpriteCache::Raster SpriteCache::picture(const std::string& name, Vec2* textureSize) {
    const TextureStore::Entry* entry = TextureStore::find(name);
    Picture& pic = pictures_[name];
    if (!entry) {
        warnOnce("picture:" + name,
                 "art: no picture called \"" + name + "\" has arrived; drawing the placeholder");
        if (textureSize) *textureSize = {32, 32};
        return {fallback_, {32, 32}, true};
    }
    if (pic.version != entry->version) {
        if (pic.texture && onDestroy) onDestroy(pic.texture);
        SDL_DestroyTexture(pic.texture);
        pic = Picture{nullptr, entry->version, {}};
        uint32_t w = 0, h = 0;
        if (!readPngSize(entry->bytes.data(), entry->bytes.size(), w, h) || w == 0 || h == 0 ||
            w > kMaxPictureSide || h > kMaxPictureSide) {
            warnOnce("picture:" + name + std::to_string(entry->version),
                     "art: picture \"" + name +
                         "\" is not a PNG of at most 4096x4096 pixels; drawing the placeholder");
        } else if (SDL_RWops* rw = SDL_RWFromConstMem(entry->bytes.data(),
                                                      static_cast<int>(entry->bytes.size()))) {
            pic.texture = textureOf(renderer_, IMG_LoadTyped_RW(rw, 1, "PNG"), format_);
            if (!pic.texture)
                warnOnce("picture:" + name + std::to_string(entry->version),
                         "art: picture \"" + name + "\" cannot be decoded (" + IMG_GetError() +
                             "); drawing the placeholder");
            pic.size = {static_cast<float>(w), static_cast<float>(h)};
        }
    }
    if (!pic.texture) {
        if (textureSize) *textureSize = {32, 32};
        return {fallback_, {32, 32}, true};
    }
    if (textureSize) *textureSize = pic.size;
    return {pic.texture, pic.size, false};
}

void SpriteCache::doom(SDL_Texture* texture, int w, int h) {
    if (onDestroy) onDestroy(texture);
    doomed_.push_back({texture, w, h});
}

void SpriteCache::doomAll(std::span<const RasterStrip> strips, int w) {
    for (const RasterStrip& s : strips)
        if (s.texture) doom(s.texture, w, s.height);
}

void SpriteCache::giveUp(std::span<const RasterStrip> strips, const TextureAtlas::Place& place,
                         int w) {
    if (place)
        atlas_->release(place);  // nothing draws it again: its room serves another
    else
        doomAll(strips, w);
}

void SpriteCache::drop(std::map<Key, Entry>::iterator it) {
    // Destroyed within the next frames' upload time, not now: a new screen lets go of
    // megabytes of textures at once.
    const Entry& e = it->second;
    bytes_ -= e.bytes;
    giveUp(e.strips, e.place, e.pixels.x);
    for (auto& [owner, last] : lastSize_)
        if (last.drawn == it->first) last.drawn = {};
    rasters_.erase(it);
}

void SpriteCache::newScreen() {
    ++screen_;
    screenStart_ = frame_;
    for (auto it = rasters_.begin(); it != rasters_.end();) {
        auto next = std::next(it);
        if (it->second.screen < screen_ - 1) drop(it);
        it = next;
    }
}

void SpriteCache::evict(size_t incoming) {
    // Over the budget, the rasters graphics have moved on from go first, then those of
    // earlier screens, then those of this screen not drawn lately, oldest first; never one
    // drawn in this frame or the last.
    const auto rank = [](const Entry& e) { return std::tuple(!e.outgrown, e.screen, e.lastUsed); };
    while (textureBytes() + incoming > budgetBytes_) {
        auto victim = rasters_.end();
        for (auto it = rasters_.begin(); it != rasters_.end(); ++it) {
            if (it->second.lastUsed >= frame_ - 1) continue;
            if (victim == rasters_.end() || rank(it->second) < rank(victim->second)) victim = it;
        }
        if (victim == rasters_.end()) return;
        drop(victim);
    }
}

void SpriteCache::consider(const Raster& raster) {
    // The strips are the cache's own (a raster's span of them is valid for this frame).
    for (const RasterStrip& s : raster.strips) const_cast<RasterStrip&>(s).considered = frame_;
}

void SpriteCache::show(const Raster& raster, size_t strip) {
    auto& s = const_cast<RasterStrip&>(raster.strips[strip]);
    s.shown = frame_;
    if (!s.texture) missing_ = true;
}

void SpriteCache::restoreShown() {
    if (!missing_) return;
    missing_ = false;
    for (auto& [key, e] : rasters_)
        for (size_t i = 0; i < e.strips.size(); ++i)
            if (e.strips[i].shown == frame_ && !e.strips[i].texture) remake(e, i);
}

bool SpriteCache::remake(Entry& e, size_t strip) {
    RasterStrip& s = e.strips[strip];
    if (strip >= e.packed.size() || e.packed[strip].empty()) return false;
    const int w = e.pixels.x, h = e.keptRows;
    const int first = s.sourceRow(0, h), last = s.sourceRow(s.filledRows() - 1, h);
    std::vector<uint32_t> rows(static_cast<size_t>(last - first + 1) * w);
    const int bytes = static_cast<int>(rows.size() * sizeof(uint32_t));
    const std::vector<char>& packed = e.packed[strip];
    if (LZ4_decompress_safe(packed.data(), reinterpret_cast<char*>(rows.data()),
                            static_cast<int>(packed.size()), bytes) != bytes)
        return false;
    s.texture = takeDoomed(w, s.height);
    if (!s.texture && !(s.texture = newTexture(w, s.height))) return false;
    fillRows(s, 0, s.filledRows(), rows.data(), first, w, h);
    e.bytes += RasterPool::bytesOf(w, s.height);
    bytes_ += RasterPool::bytesOf(w, s.height);
    s.shown = frame_;
    ++stripsRestored_;
    return true;
}

void SpriteCache::letGoCovered() {
    // Not in a new screen's first moments: what its fade covers shows a moment later.
    if (frame_ - screenStart_ < kLetGoFrames) return;
    for (auto& [key, e] : rasters_) {
        if (e.strips.size() < 2) continue;
        for (size_t i = 0; i < e.strips.size(); ++i) {
            RasterStrip& s = e.strips[i];
            // Not one the next screen is known to draw.
            if (!s.texture || s.considered != frame_ || s.shown >= frame_ - kLetGoFrames ||
                e.screen > screen_ || i >= e.packed.size() || e.packed[i].empty())
                continue;
            const size_t bytes = RasterPool::bytesOf(e.pixels.x, s.height);
            doom(s.texture, e.pixels.x, s.height);
            s.texture = nullptr;
            e.bytes -= bytes;
            bytes_ -= bytes;
            ++stripsLetGo_;
        }
    }
}

void SpriteCache::endFrame() {
    letGoCovered();
    ++frame_;
    if (frame_ % 60 == 0)
        for (auto it = lastSize_.begin(); it != lastSize_.end();)
            it = it->second.watch.idle(frame_) ? lastSize_.erase(it) : std::next(it);
}

}  // namespace tricklet
