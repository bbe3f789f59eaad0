#pragma once
#include <SDL2/SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "backends/sdl/FontLibrary.h"
#include "backends/sdl/ResizeWatch.h"
#include "backends/sdl/TextureAtlas.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphics.h"

namespace tricklet {

// Texts laid out and rasterised once in their colour and kept as textures: drawing a text
// again costs one copy (its alpha applied by the renderer). A text changes its texture only
// when its words, colour, face, pixel size, wrap width, alignment or line spacing change.
// Laying out and rasterising happen on a worker thread with fonts of its own, never on the
// frame that draws (a screen's texts took 1-4 ms of it): a text not ready yet is drawn from
// the picture its graphic drew last, scaled to its new size, or not at all, for the frame
// or two it takes. While a text's size keeps changing (a tween) it is drawn scaled from
// that one picture and laid out at its new size once it rests. A cache that waits for its
// texts (renderers onto a picture) and the frames that wait (the first picture, a
// screenshot) draw every text exactly.
class TextCache {
  public:
    struct Placed {
        SDL_Texture* texture = nullptr;
        Vec2 offset;  // of the texture's top-left from the text rectangle's, in output pixels
                      // (the texture holds only the part of the text with ink in it)
        Vec2 size;    // of the texture as drawn, in output pixels
        // The text's part of the texture: all of it (null), or its room on a page it
        // shares with other pictures.
        const SDL_Rect* src() const { return shared ? &room : nullptr; }
        SDL_Rect room{0, 0, 0, 0};
        bool shared = false;
    };

    // `waitForTexts`: every frame waits for the texts it draws (pictures, tests). `fonts`
    // names the faces; the worker opens its own.
    TextCache(SDL_Renderer* renderer, FontLibrary& fonts, bool waitForTexts = true);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Asks for a text the frame is about to draw, laid out in a box of `box` output pixels
    // with its font scaled by `pixelsPerUnit`; `owner` is the graphic drawing it.
    void request(const Text& text, Vec2 box, float pixelsPerUnit, const void* owner);
    // Before a frame is drawn: turns laid-out texts into textures; `wait` first waits for
    // every text asked for so far.
    void collect(bool wait);
    // Where the text goes and the texture to copy there. False when there is nothing to
    // draw (yet).
    bool place(const Text& text, Vec2 box, float pixelsPerUnit, Placed& out,
               const void* owner = nullptr);
    // Told of each texture just before it is dropped (not when the cache itself goes).
    std::function<void(SDL_Texture*)> onDestroy;
    // Small texts go on the pages of `atlas` (which outlives the cache), from the next one
    // laid out on.
    void useAtlas(TextureAtlas* atlas) { atlas_ = atlas; }

    void endFrame();
    size_t entries() const { return entries_.size(); }
    size_t pendingCount() const { return asked_.size(); }

    // face asked for, px, text, wrap, align, spacing, rgb, device language
    using Key = std::tuple<int, int, std::string, int, int, int, uint32_t, int>;
    // A text laid out: its whole size, and the inked part's place and pixels (in the
    // textures' format, textureFormatFor).
    struct Layout {
        int width = 0, height = 0;
        SDL_Rect visible{0, 0, 0, 0};
        std::vector<uint32_t> pixels;
    };

  private:
    struct Entry {
        SDL_Texture* texture = nullptr;  // only the inked part; none when nothing shows
        TextureAtlas::Place place;       // its room, when `texture` is a page it shares
        int width = 0, height = 0;       // of the whole laid-out text, which places it
        SDL_Rect visible{0, 0, 0, 0};    // the inked part within the whole
        long lastUsed = 0;
    };
    struct Last {
        ResizeWatch watch;  // of its pixel size
        Key drawn;          // the text it drew last
    };
    class Worker;

    static size_t bytesOf(const Entry& e) {
        return e.texture ? static_cast<size_t>(e.visible.w) * static_cast<size_t>(e.visible.h) * 4
                         : 0;
    }
    bool keyOf(const Text& text, Vec2 box, float pixelsPerUnit, Key& key);
    void ask(const Key& key);
    void add(const Key& key, Layout layout);
    bool placeEntry(const Entry& e, TextAlign align, Vec2 box, float scale, Placed& out) const;

    // Gives up an entry's texture, or its room on a page.
    void forget(const Entry& e);

    SDL_Renderer* renderer_;
    Uint32 format_;  // of the layouts and the textures (textureFormatFor the renderer)
    TextureAtlas* atlas_ = nullptr;
    FontLibrary& fonts_;
    bool wait_;
    std::unique_ptr<Worker> worker_;  // started with the first text
    std::map<Key, Entry> entries_;
    std::set<Key> asked_;  // asked for and not yet drawable
    std::map<const void*, Last> last_;
    size_t bytes_ = 0;
    long frame_ = 0;
};

// Lays a text out with `fonts` (any thread's): lines wrapped to the key's width, each in
// the face that has its characters, its pixels in `format` (ARGB8888 or ABGR8888).
TextCache::Layout layOutText(FontLibrary& fonts, const TextCache::Key& key,
                             Uint32 format = SDL_PIXELFORMAT_ARGB8888);

}  // namespace tricklet
