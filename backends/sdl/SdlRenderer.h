#pragma once
#include <SDL2/SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "backends/sdl/DrawBatch.h"
#include "backends/sdl/FontLibrary.h"
#include "backends/sdl/FrameBudget.h"
#include "backends/sdl/RasterStrips.h"
#include "backends/sdl/RotationCache.h"
#include "backends/sdl/SpriteCache.h"
#include "backends/sdl/TextCache.h"
#include "engine/core/Result.h"
#include "engine/render/Renderer.h"

namespace tricklet {

// Draws the draw list with an SDL renderer: a window's (GPU or software) or a software
// renderer onto a picture (screenshots, picture tests). The canvas is letterboxed into
// the renderer's real output size, so a HiDPI window is drawn at its true pixel count.
class SdlRenderer : public Renderer {
  public:
    // The renderer is not owned. `present` is false for renderers onto a picture, which
    // wait for every raster they draw. `disk` keeps rasters between runs.
    SdlRenderer(SDL_Renderer* renderer, bool present, DiskCache disk = {});
    ~SdlRenderer() override;

    // Opens the fonts; fails naming a missing or broken font file.
    Status open();
    FontLibrary& fonts() { return fonts_; }
    SpriteCache& sprites() { return sprites_; }
    TextCache& texts() { return texts_; }
    RotationCache& turns() { return turns_; }

    void render(const std::vector<DrawItem>& items) override;
    // Asks for the next screen's rasters and texts, so they are made and uploaded during
    // the fade.
    void warm(const std::vector<DrawItem>& items) override;

    // The canvas's place in the output, in output pixels (the last frame's).
    Rect viewport() const { return viewport_; }
    Rect currentViewport() const;
    // Saves the next frame as a PNG, before it is presented; the result is reported by
    // `screenshotDone`/`screenshotError`.
    void requestScreenshot(std::filesystem::path file) { screenshot_ = std::move(file); }
    bool screenshotPending() const { return !screenshot_.empty(); }
    const std::string& screenshotError() const { return screenshotError_; }
    int screenshotsTaken() const { return screenshotsTaken_; }
    // The output as an RGBA surface (the caller frees it), for screenshots and tests.
    SDL_Surface* readPixels() const;

    // The last frame's draws of large rasters' strips, and the strips it left out because
    // opaque pictures drawn after them cover them.
    int stripDraws() const { return stripDraws_; }
    int stripsCovered() const { return stripsCovered_; }

    // The colour of the letterbox bars and of the canvas behind everything.
    Color barColor{0, 0, 0, 1};
    Color canvasColor{0, 0, 0, 1};

  private:
    // Where an image item's sprite goes and the raster size it wants.
    struct Placement {
        Vec2 topLeft, size, pivot, pixels;
    };
    Placement place(const DrawItem& item);
    // Asks for every raster and text the frame draws, so they are made side by side, and
    // takes what is ready; the seconds the sprites' uploads took.
    double collect(const std::vector<DrawItem>& items);
    void request(const std::vector<DrawItem>& items);
    // Clears the output unless a picture covers it: the first item to draw.
    size_t clearUnder(const std::vector<DrawItem>& items, const SDL_Rect& clip);
    // Tells the sprite cache which strips of large rasters the frame's draws from `first` on
    // show: a strip that lies wholly under opaque pictures drawn after it is left out.
    void cull(const std::vector<DrawItem>& items, size_t first, const SDL_Rect& clip);
    void showStrips(const DrawItem& item, const SpriteCache::Raster& raster, const Placement& p,
                    const SDL_Rect& clip);
    // The item counts as a cover if it paints a rectangle of the output fully opaque that
    // was painted so in the frame before too (a cover moving or fading in shows what is
    // under it).
    void addCover(const DrawItem& item, const SpriteCache::Raster* raster, const Placement& p,
                  const SDL_Rect& clip);
    bool covered(SDL_Rect r, const SDL_Rect& clip);
    // Draws items from `first` on, in batch order.
    void drawFrom(const std::vector<DrawItem>& items, size_t first);
    void warmUp();
    void warmUp(SDL_Texture* texture, SDL_Point size);
    // Where a draw lands and what it copies from, for batchOrder.
    BatchedDraw batched(const DrawItem& item);
    void drawImage(const DrawItem& item);
    void drawRawImage(const DrawItem& item);
    void drawText(const DrawItem& item);
    void copy(SDL_Texture* texture, const SDL_Rect* src, Vec2 topLeft, Vec2 size, Vec2 pivot,
              const DrawItem& item, SDL_Point pixels = {0, 0});
    // The same for a sprite's raster, which may be several textures (a large one's strips).
    void copy(const SpriteCache::Raster& raster, const SDL_Rect* src, Vec2 topLeft, Vec2 size,
              Vec2 pivot, const DrawItem& item);
    void copyUpright(const SpriteCache::Raster& raster, const SDL_Rect* src, const SDL_Rect& dst);
    // A copy of a raster kept as strips: each strip's share of it.
    void copyStrips(const SpriteCache::Raster& raster, const SDL_Rect& src, const SDL_FRect& dst,
                    double angle, SDL_FPoint center, SDL_RendererFlip flip);
    // Where a turned or mirrored copy goes, as SDL_RenderCopyExF takes it.
    struct Turned {
        SDL_FRect dst;
        SDL_FPoint center;
        SDL_RendererFlip flip;
    };
    Turned turned(Vec2 topLeft, Vec2 size, Vec2 pivot, const DrawItem& item) const;
    static bool upright(const DrawItem& item);
    bool coversOutput(const DrawItem& item, const SDL_Rect& clip);
    SDL_Rect outputRect(Vec2 topLeft, Vec2 size) const;
    void saveScreenshot();

    SDL_Renderer* renderer_;
    bool present_;
    bool software_ = false;  // turned pictures are kept (the GPU turns them for free)
    RotationCache turns_;    // before the caches: they tell it of textures they drop
    FontLibrary fonts_;
    SpriteCache sprites_;
    TextCache texts_;
    FrameBudget budget_;  // the uploads' share of each frame
    Rect viewport_;
    float k_ = 1;  // output pixels per canvas pixel
    std::filesystem::path screenshot_;
    std::string screenshotError_;
    int screenshotsTaken_ = 0;
    long screen_ = -1;                // the scene load count of the screen last drawn
    bool drewFirst_ = false;          // the first picture with anything in it
    std::vector<BatchedDraw> batch_;  // this frame's draws, and the order they go in
    std::vector<size_t> order_;
    std::vector<StripPiece> pieces_;  // a copy's pieces, one per strip
    // The rectangles painted opaque this frame and the one before, and of those this
    // frame's covers (the draws looked at so far that painted the same in both).
    std::vector<SDL_Rect> coversNow_, coversBefore_, covers_;
    std::vector<std::pair<int, int>> spans_;  // rows of covers, for `covered`
    int stripDraws_ = 0, stripsCovered_ = 0;
};

}  // namespace tricklet
