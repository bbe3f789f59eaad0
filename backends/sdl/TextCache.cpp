#include "backends/sdl/TextCache.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "backends/sdl/TextLayout.h"
#include "backends/sdl/TextureFormat.h"
#include "backends/sdl/VisibleBox.h"
#include "engine/core/Debug.h"

namespace tricklet {
namespace {
constexpr long kKeepFrames = 300;
constexpr size_t kBudgetBytes = 64u << 20;
constexpr int kMaxPixelSize = 1024;

int column(TextAlign a) {
    return static_cast<int>(a) % 3;
}  // 0 left, 1 centre, 2 right
int row(TextAlign a) {
    return static_cast<int>(a) / 3;
}  // 0 upper, 1 middle, 2 lower

// Lays one rendered line into the text's picture, keeping the stronger coverage where
// lines overlap (small line spacing): every pixel has the text's colour (`rgb`, a pixel's
// word in the picture's format without its alpha), only the alpha differs.
void stamp(SDL_Surface* dst, SDL_Surface* line, int x, int y, uint32_t rgb) {
    SDL_Surface* src = line->format->format == SDL_PIXELFORMAT_ARGB8888
                           ? line
                           : SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!src) return;
    for (int sy = 0; sy < src->h; ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= dst->h) continue;
        const auto* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) +
                                                          sy * src->pitch);
        auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + dy * dst->pitch);
        for (int sx = 0; sx < src->w; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= dst->w) continue;
            const uint32_t a = std::max(s[sx] >> 24, d[dx] >> 24);
            d[dx] = (a << 24) | rgb;
        }
    }
    if (src != line) SDL_FreeSurface(src);
}
}  // namespace

TextCache::Layout layOutText(FontLibrary& fonts, const TextCache::Key& key, Uint32 format) {
    const auto& [asked, px, text, wrap, alignment, spacingMilli, keyRgb, language] = key;
    if (!isTextureFormat(format)) format = SDL_PIXELFORMAT_ARGB8888;
    // Made in the textures' own order from the start: nothing is converted afterwards.
    const uint32_t rgb = inFormat(keyRgb, format);
    const auto align = static_cast<TextAlign>(alignment);
    const float spacing = static_cast<float>(spacingMilli) / 1000.f;
    TextCache::Layout out;
    const int face = fonts.faceCovering(asked, text, static_cast<SystemLanguage>(language));
    TTF_Font* font = fonts.font(face, px);
    if (!font) return out;
    auto measure = [font](const std::string& s) {
        int w = 0, h = 0;
        if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0.f;
        return static_cast<float>(w);
    };
    const std::vector<std::string> lines = wrapLines(text, static_cast<float>(wrap), measure);
    std::vector<int> widths;
    int widest = 0;
    for (const auto& l : lines) {
        widths.push_back(static_cast<int>(measure(l)));
        widest = std::max(widest, widths.back());
    }
    const float advance = static_cast<float>(TTF_FontLineSkip(font)) * spacing;
    const int height =
        std::max(1, static_cast<int>(std::ceil(advance * static_cast<float>(lines.size() - 1))) +
                        TTF_FontHeight(font));
    // Only as wide as the widest line: the empty part of the box would cost a blend per pixel.
    const int width = std::max(widest, 1);
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
    if (!canvas) return out;
    SDL_FillRect(canvas, nullptr, rgb);
    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        SDL_Surface* line = TTF_RenderUTF8_Blended(font, lines[i].c_str(), white);
        if (!line) continue;
        const int col = column(align);
        const int x = col == 0 ? 0 : col == 1 ? (width - widths[i]) / 2 : width - widths[i];
        stamp(canvas, line, x, static_cast<int>(std::lround(advance * static_cast<float>(i))), rgb);
        SDL_FreeSurface(line);
    }
    out.width = width;
    out.height = height;
    // Kept only as large as the inked part: the empty rows above and below the glyphs (the
    // font's ascent and descent, gaps between lines) would cost a blend per pixel on every
    // frame and change nothing on screen.
    out.visible = visibleBox(canvas->pixels, width, height, canvas->pitch);
    const SDL_Rect& v = out.visible;
    if (v.w > 0 && v.h > 0) {
        out.pixels.resize(static_cast<size_t>(v.w) * static_cast<size_t>(v.h));
        for (int y = 0; y < v.h; ++y)
            std::memcpy(
                out.pixels.data() + static_cast<size_t>(y) * v.w,
                static_cast<const uint8_t*>(canvas->pixels) + (v.y + y) * canvas->pitch + v.x * 4,
                static_cast<size_t>(v.w) * 4);
    }
    SDL_FreeSurface(canvas);
    return out;
}

// One thread laying texts out in order, with a font library of its own.
class TextCache::Worker {
  public:
    Worker(std::unique_ptr<FontLibrary> fonts, Uint32 format)
        : fonts_(std::move(fonts)), format_(format) {
        fonts_->onError = [this](const std::string& line) {
            std::lock_guard lock(mutex_);
            errors_.push_back(line);
        };
        thread_ = std::thread([this] { work(); });
    }
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            queue_.clear();
        }
        wake_.notify_all();
        thread_.join();
    }
    void submit(const Key& key) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(key);
        }
        wake_.notify_one();
    }
    // Finished texts, and the error lines logged on the way; `wait` first waits for all.
    void take(bool wait, std::vector<std::pair<Key, Layout>>& done,
              std::vector<std::string>& errors) {
        std::unique_lock lock(mutex_);
        if (wait) idle_.wait(lock, [this] { return queue_.empty() && !running_; });
        done.swap(done_);
        errors.swap(errors_);
    }

  private:
    void work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            const Key key = std::move(queue_.front());
            queue_.pop_front();
            running_ = true;
            lock.unlock();
            Layout layout = layOutText(*fonts_, key, format_);
            lock.lock();
            running_ = false;
            done_.emplace_back(key, std::move(layout));
            if (queue_.empty()) idle_.notify_all();
        }
    }

    std::unique_ptr<FontLibrary> fonts_;
    Uint32 format_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Key> queue_;
    std::vector<std::pair<Key, Layout>> done_;
    std::vector<std::string> errors_;
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

TextCache::TextCache(SDL_Renderer* renderer, FontLibrary& fonts, bool waitForTexts)
    : renderer_(renderer),
      format_(textureFormatFor(renderer)),
      fonts_(fonts),
      wait_(waitForTexts) {}

TextCache::~TextCache() {
    worker_.reset();  // it stops before its fonts and our textures go
    for (auto& [k, e] : entries_)
        if (e.texture && !e.place) SDL_DestroyTexture(e.texture);
}

bool TextCache::keyOf(const Text& text, Vec2 box, float pixelsPerUnit, Key& key) {
    if (text.text.empty() || box.x < 1 || box.y < 1) return false;
    const int px =
        std::min(kMaxPixelSize,
                 static_cast<int>(std::lround(static_cast<float>(text.fontSize) * pixelsPerUnit)));
    if (px < 1) return false;
    const float spacing = std::max(0.f, text.lineSpacing);
    auto channel = [](float v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
    };
    const uint32_t rgb =
        (channel(text.color.r) << 16) | (channel(text.color.g) << 8) | channel(text.color.b);
    key = Key{fonts_.faceFor(text.font),
              px,
              text.text,
              static_cast<int>(std::floor(box.x)),
              static_cast<int>(text.alignment),
              static_cast<int>(std::lround(spacing * 1000)),
              rgb,
              static_cast<int>(Application::systemLanguage())};
    return true;
}

void TextCache::ask(const Key& key) {
    // A text asked for is in use even where nothing draws it (under a full-screen picture).
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return;
    }
    if (!asked_.insert(key).second) return;
    if (!worker_) worker_ = std::make_unique<Worker>(fonts_.spare(), format_);
    worker_->submit(key);
}

void TextCache::request(const Text& text, Vec2 box, float pixelsPerUnit, const void* owner) {
    Key key;
    if (!keyOf(text, box, pixelsPerUnit, key)) return;
    if (wait_ || !owner) {
        ask(key);
        return;
    }
    Last& last = last_[owner];
    const bool resizing = last.watch.update(std::get<1>(key), frame_);
    // A tween draws the picture it has, scaled, and lays the text out once it rests.
    const auto drawn = entries_.find(last.drawn);
    const bool scalable = drawn != entries_.end() && std::get<2>(last.drawn) == text.text;
    if (!(resizing && scalable)) ask(key);
}

void TextCache::add(const Key& key, Layout layout) {
    asked_.erase(key);
    Entry e;
    e.width = layout.width;
    e.height = layout.height;
    e.visible = layout.visible;
    e.lastUsed = frame_;
    const SDL_Rect& v = layout.visible;
    if (v.w > 0 && v.h > 0 && !layout.pixels.empty()) {
        if (atlas_ && (e.place = atlas_->reserve(v.w, v.h))) {
            atlas_->fill(e.place, 0, v.h, layout.pixels.data(), v.w);
            e.texture = e.place.texture;
        } else if ((e.texture = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STATIC, v.w,
                                                  v.h))) {
            SDL_UpdateTexture(e.texture, nullptr, layout.pixels.data(), v.w * 4);
            SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        }
    }
    // A text that failed or is all blanks is kept too (drawing nothing), so it is not laid
    // out again each frame.
    bytes_ += bytesOf(e);
    entries_.emplace(key, e);
}

void TextCache::collect(bool wait) {
    if (!worker_ || asked_.empty()) return;
    std::vector<std::pair<Key, Layout>> done;
    std::vector<std::string> errors;
    worker_->take(wait || wait_, done, errors);
    for (const std::string& line : errors) Debug::logError(line);
    for (auto& [key, layout] : done) add(key, std::move(layout));
}

bool TextCache::placeEntry(const Entry& e, TextAlign align, Vec2 box, float scale,
                           Placed& out) const {
    if (!e.texture) return false;
    // Placed as the whole laid-out text would be, then moved by the inked part's corner.
    const float w = static_cast<float>(e.width) * scale, h = static_cast<float>(e.height) * scale;
    const int col = column(align), r = row(align);
    out.texture = e.texture;
    out.shared = static_cast<bool>(e.place);
    out.room = {e.place.rect.x, e.place.rect.y, e.visible.w, e.visible.h};
    out.size = {static_cast<float>(e.visible.w) * scale, static_cast<float>(e.visible.h) * scale};
    out.offset = {(col == 0   ? 0
                   : col == 1 ? (box.x - w) / 2
                              : box.x - w) +
                      static_cast<float>(e.visible.x) * scale,
                  (r == 0   ? 0
                   : r == 1 ? (box.y - h) / 2
                            : box.y - h) +
                      static_cast<float>(e.visible.y) * scale};
    return true;
}

bool TextCache::place(const Text& text, Vec2 box, float pixelsPerUnit, Placed& out,
                      const void* owner) {
    Key key;
    if (!keyOf(text, box, pixelsPerUnit, key)) return false;
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        if (owner) last_[owner].drawn = key;
        return placeEntry(it->second, text.alignment, box, 1, out);
    }
    // Not laid out yet: what this graphic drew last, scaled by the change of size when it
    // is the same text.
    const auto last = owner ? last_.find(owner) : last_.end();
    if (last == last_.end()) return false;
    const auto drawn = entries_.find(last->second.drawn);
    if (drawn == entries_.end()) return false;
    drawn->second.lastUsed = frame_;
    const bool same = std::get<2>(drawn->first) == text.text;
    const float scale =
        same ? static_cast<float>(std::get<1>(key)) / static_cast<float>(std::get<1>(drawn->first))
             : 1.f;
    return placeEntry(drawn->second, text.alignment, box, scale, out);
}

void TextCache::forget(const Entry& e) {
    if (e.place) {
        atlas_->release(e.place);
    } else if (e.texture) {
        if (onDestroy) onDestroy(e.texture);
        SDL_DestroyTexture(e.texture);
    }
}

void TextCache::endFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        const bool stale = frame_ - it->second.lastUsed > kKeepFrames;
        const bool over = bytes_ > kBudgetBytes && it->second.lastUsed < frame_ - 1;
        if (stale || over) {
            bytes_ -= bytesOf(it->second);
            forget(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    if (frame_ % 60 == 0)
        for (auto it = last_.begin(); it != last_.end();)
            it = it->second.watch.idle(frame_) ? last_.erase(it) : std::next(it);
}

}  // namespace tricklet
