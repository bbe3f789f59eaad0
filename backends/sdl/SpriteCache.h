#pragma once
#include <SDL2/SDL.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "engine/core/Math.h"

namespace tricklet {

// SVG sprites rasterised at the pixel size they are drawn at and kept per size, so a
// sprite drawn large and small is sharp at both. While a sprite's size keeps changing (a
// tween) its sizes are rounded up by a few percent, so it is rasterised a few dozen times,
// not every frame.
// Pictures that arrive at run time (TextureStore) are decoded here too.
class SpriteCache {
  public:
    struct Raster {
        SDL_Texture* texture = nullptr;
        Vec2 native;  // the SVG's own size, for preserveAspect
        bool fallback = false;
        bool opaque = false;     // every pixel fully covered: drawn without blending when untinted
        SDL_Point pixels{0, 0};  // the raster's own size
        SDL_Rect visible{0, 0, 0, 0};  // the part of the raster that shows (not fully transparent)
    };

    explicit SpriteCache(SDL_Renderer* renderer);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The sprite rasterised to cover `pixels` (output pixels). A sprite that cannot be
    // drawn (unknown name, missing or broken file) gets the fallback picture, and one log
    // line naming the file.
    // `owner` (the graphic drawing it) tells a sprite whose size is changing from the same
    // sprite drawn at several sizes.
    Raster sprite(const std::string& name, Vec2 pixels, const void* owner = nullptr);
    // A picture of the TextureStore, or the fallback (logged once) when it is missing or
    // not a PNG of a sensible size.
    Raster picture(const std::string& name, Vec2* textureSize);
    // The plain white texture tinted for colour rectangles.
    SDL_Texture* white() const { return white_; }

    // Checks a sprite can be drawn: "" when it can, else an error naming the file.
    static std::string check(const std::string& name, const std::filesystem::path& contentRoot);
    // The raster size a drawn size is rounded up to (a public rule, for the tests).
    static int bucket(float pixels);

    // Told of each texture just before it is dropped (not when the cache itself goes).
    std::function<void(SDL_Texture*)> onDestroy;

    void endFrame();
    size_t rasterCount() const { return rasters_.size(); }
    int rasterisations() const { return rasterisations_; }

  private:
    struct Source {
        std::string svg;  // the file's text, read once
        Vec2 native;
        bool ok = false;
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        size_t bytes = 0;
        long lastUsed = 0;
        bool opaque = false;
        SDL_Point pixels{0, 0};
        SDL_Rect visible{0, 0, 0, 0};
    };
    struct Picture {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        Vec2 size;
    };
    const Source& source(const std::string& name);
    void warnOnce(const std::string& key, const std::string& message);

    SDL_Renderer* renderer_;
    SDL_Texture* white_ = nullptr;
    SDL_Texture* fallback_ = nullptr;
    std::map<std::string, Source> sources_;
    std::map<std::tuple<std::string, int, int>, Entry> rasters_;
    std::map<std::string, Picture> pictures_;
    struct LastSize {
        int size = 0;
        long frame = 0;
    };
    std::map<const void*, LastSize> lastSize_;  // per graphic: its last drawn size and since when
    std::set<std::string> warned_;
    size_t bytes_ = 0;
    long frame_ = 0;
    int rasterisations_ = 0;
};

}  // namespace tricklet
