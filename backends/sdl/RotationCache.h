#pragma once
#include <SDL2/SDL.h>

#include <cstddef>
#include <map>
#include <tuple>

namespace tricklet {

// Turned and mirrored copies of textures for the software renderer, which otherwise turns
// a picture pixel by pixel on every draw. A graphic drawn with the same texture, size, angle,
// pivot and mirroring as on the previous frame is drawn from a kept copy, turned once: the
// same pixels SDL_RenderCopyExF gives (SDL turns into a transparent picture and blends that;
// we keep that picture). A graphic whose turn changes every frame (a spinner) is drawn
// directly and costs no copies.
class RotationCache {
  public:
    explicit RotationCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~RotationCache();
    RotationCache(const RotationCache&) = delete;
    RotationCache& operator=(const RotationCache&) = delete;

    // Draws like SDL_RenderCopyExF with the texture's own blend mode and modulation; `owner`
    // is the graphic drawing it.
    void draw(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, double angle,
              SDL_FPoint center, SDL_RendererFlip flip, const void* owner);
    // Drops the copies of a texture about to be destroyed.
    void forget(SDL_Texture* texture);
    void endFrame();
    size_t copies() const { return entries_.size(); }

  private:
    // texture, source rectangle, whole-pixel size, angle, pivot, mirroring
    using Key = std::tuple<SDL_Texture*, int, int, int, int, int, int, double, float, float, int>;
    struct Entry {
        SDL_Texture* turned = nullptr;
        int left = 0,
            top = 0;  // the turned picture's corner is this far left of and above the rectangle's
        int width = 0, height = 0;
        SDL_Rect visible{0, 0, 0, 0};  // the part of the turned picture that shows
        size_t bytes = 0;
        long lastUsed = 0;
    };
    struct Seen {
        Key key;
        long frame = 0;
    };
    Entry* turned(const Key& key, SDL_Texture* texture, const SDL_Rect* src, SDL_Rect rect,
                  double angle, SDL_FPoint center, SDL_RendererFlip flip);
    void drop(std::map<Key, Entry>::iterator it);

    SDL_Renderer* renderer_;
    std::map<Key, Entry> entries_;
    std::map<const void*, Seen> seen_;
    size_t bytes_ = 0;
    long frame_ = 0;
};

}  // namespace tricklet
