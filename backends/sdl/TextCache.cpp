#include "backends/sdl/TextCache.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "backends/sdl/TextLayout.h"
#include "backends/sdl/VisibleBox.h"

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
// lines overlap (small line spacing): every pixel has the text's colour, only the alpha differs.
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

TextCache::~TextCache() {
    for (auto& [k, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

TextCache::Entry TextCache::render(int face, int px, const std::string& text, int wrap,
                                   TextAlign align, float spacing, uint32_t rgb) {
    Entry e;
    TTF_Font* font = fonts_.font(face, px);
    if (!font) return e;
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
    SDL_Surface* canvas =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!canvas) return e;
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
    e.width = width;
    e.height = height;
    // Kept only as large as the inked part: the empty rows above and below the glyphs (the
    // font's ascent and descent, gaps between lines) would cost a blend per pixel on every
    // frame and change nothing on screen.
    e.visible = visibleBox(canvas->pixels, width, height, canvas->pitch);
    if (e.visible.w > 0 && e.visible.h > 0) {
        auto* first =
            static_cast<uint8_t*>(canvas->pixels) + e.visible.y * canvas->pitch + e.visible.x * 4;
        SDL_Surface* inked = SDL_CreateRGBSurfaceWithFormatFrom(
            first, e.visible.w, e.visible.h, 32, canvas->pitch, SDL_PIXELFORMAT_ARGB8888);
        if (inked) {
            e.texture = SDL_CreateTextureFromSurface(renderer_, inked);
            SDL_FreeSurface(inked);
        }
        if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    }
    e.made = e.texture || e.visible.w <= 0 || e.visible.h <= 0;
    SDL_FreeSurface(canvas);
    return e;
}

bool TextCache::place(const Text& text, Vec2 box, float pixelsPerUnit, Placed& out) {
    if (text.text.empty() || box.x < 1 || box.y < 1) return false;
    const int px =
        std::min(kMaxPixelSize,
                 static_cast<int>(std::lround(static_cast<float>(text.fontSize) * pixelsPerUnit)));
    if (px < 1) return false;
    const int face = fonts_.faceCovering(fonts_.faceFor(text.font), text.text);
    const int wrap = static_cast<int>(std::floor(box.x));
    const float spacing = std::max(0.f, text.lineSpacing);
    auto channel = [](float v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
    };
    const uint32_t rgb =
        (channel(text.color.r) << 16) | (channel(text.color.g) << 8) | channel(text.color.b);
    Key key{face,
            px,
            text.text,
            wrap,
            static_cast<int>(text.alignment),
            static_cast<int>(std::lround(spacing * 1000)),
            rgb};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        Entry e = render(face, px, text.text, wrap, text.alignment, spacing, rgb);
        if (!e.made) return false;
        bytes_ += bytesOf(e);
        it = entries_.emplace(std::move(key), e).first;
    }
    Entry& e = it->second;
    e.lastUsed = frame_;
    // A text of blanks only is kept too, so it is not laid out again each frame; it draws nothing.
    if (!e.texture) return false;
    // Placed as the whole laid-out text would be, then moved by the inked part's corner.
    const float w = static_cast<float>(e.width), h = static_cast<float>(e.height);
    const int col = column(text.alignment), r = row(text.alignment);
    out.texture = e.texture;
    out.size = {static_cast<float>(e.visible.w), static_cast<float>(e.visible.h)};
    out.offset = {(col == 0   ? 0
                   : col == 1 ? (box.x - w) / 2
                              : box.x - w) +
                      static_cast<float>(e.visible.x),
                  (r == 0   ? 0
                   : r == 1 ? (box.y - h) / 2
                            : box.y - h) +
                      static_cast<float>(e.visible.y)};
    return true;
}

void TextCache::endFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        const bool stale = frame_ - it->second.lastUsed > kKeepFrames;
        const bool over = bytes_ > kBudgetBytes && it->second.lastUsed < frame_ - 1;
        if (stale || over) {
            bytes_ -= bytesOf(it->second);
            if (it->second.texture) {
                if (onDestroy) onDestroy(it->second.texture);
                SDL_DestroyTexture(it->second.texture);
            }
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace tricklet
