#pragma once
#include <SDL2/SDL.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "backends/sdl/FontLibrary.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphics.h"

namespace tricklet {

// Texts laid out and rasterised once in their colour and kept as textures: drawing a text
// again costs one copy (its alpha applied by the renderer). A text changes its texture only
// when its words, colour, face, pixel size, wrap width, alignment or line spacing change.
class TextCache {
  public:
    struct Placed {
        SDL_Texture* texture = nullptr;
        Vec2 offset;  // of the texture's top-left from the text rectangle's, in output pixels
                      // (the texture holds only the part of the text with ink in it)
        Vec2 size;    // of the texture, in output pixels
    };

    TextCache(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Lays `text` out in a box of boxW x boxH output pixels, its font scaled by
    // `pixelsPerUnit`. False when there is nothing to draw.
    bool place(const Text& text, Vec2 box, float pixelsPerUnit, Placed& out);
    // Told of each texture just before it is dropped (not when the cache itself goes).
    std::function<void(SDL_Texture*)> onDestroy;

    void endFrame();
    size_t entries() const { return entries_.size(); }

  private:
    using Key = std::tuple<int, int, std::string, int, int, int,
                           uint32_t>;  // face, px, text, wrap, align, spacing, rgb
    struct Entry {
        SDL_Texture* texture = nullptr;  // only the inked part; none when nothing shows
        int width = 0, height = 0;       // of the whole laid-out text, which places it
        SDL_Rect visible{0, 0, 0, 0};    // the inked part within the whole
        bool made = false;               // laid out (even if blank), not failed
        long lastUsed = 0;
    };
    static size_t bytesOf(const Entry& e) {
        return e.texture ? static_cast<size_t>(e.visible.w) * static_cast<size_t>(e.visible.h) * 4
                         : 0;
    }
    Entry render(int face, int px, const std::string& text, int wrap, TextAlign align,
                 float spacing, uint32_t rgb);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::map<Key, Entry> entries_;
    size_t bytes_ = 0;
    long frame_ = 0;
};

}  // namespace tricklet
