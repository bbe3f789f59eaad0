/*
 * Renders a scene off screen into an SDL surface and compares that surface with a stored PNG. The
 * Player runs the engine, and its RenderSystem holds a plain pointer to the renderer owned here.
 * That renderer draws through an SDL software renderer into the surface, so the three are built
 * and torn down as a chain. A draw has to come before reading pixels or comparing, because no
 * surface exists until then.
 */
#include "tests/engine/render/PictureFixture.h"

#include <SDL2/SDL_image.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteSource.h"

namespace tricklet {
namespace fs = std::filesystem;

namespace {
// Rows are pitch bytes apart, which may exceed width times 4. The caller keeps x and y inside the
// surface and its format RGBA32; alpha is dropped.
uint32_t rgbAt(const SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];  // RGBA32 is R, G, B, A in memory
}
}  // namespace

// Compares blue, green and red in turn, with the tolerance inclusive: 0x00807f and 0x008080 differ
// by 1 in blue only, so they match at tolerance 1.
bool near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift = 0; shift <= 16; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xff),
                  cb = static_cast<int>((b >> shift) & 0xff);
        if (std::abs(ca - cb) > tolerance) return false;
    }
    return true;
}

fs::path PictureFixture::contentDir() {
    return fs::path(TRICKLET_TEST_DIR) / "engine" / "render" / "content";
}

PictureFixture::PictureFixture() : PictureFixture(contentDir(), contentDir() / "icons", "en") {}

PictureFixture::PictureFixture(const fs::path& content, const fs::path& icons,
                               const std::string& language) {
    Player::Options o;
    o.content = content;
    o.iconDir = icons;
    o.language = language;
    player_ = std::make_unique<Player>(o);
}

PictureFixture::~PictureFixture() {
    // The engine is touched only while it is still the current one.
    if (Engine::tryCurrent() == &player_->engine())
        player_->engine().system<RenderSystem>().setRenderer(nullptr);
    // Each object goes before the one it draws through: renderer, SDL renderer, surface. The
    // player goes last, since its engine was used above.
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
    player_.reset();
}

void PictureFixture::resize(int width, int height) {
    // Keeping the renderer at an unchanged size also keeps its sprite cache, which lets a test
    // count rasterisations across draws.
    if (surface_ && surface_->w == width && surface_->h == height) return;
    // Detached before it is freed, so the render system is not left with a dangling pointer.
    // Surfaces returned by earlier draws become invalid here too.
    player_->engine().system<RenderSystem>().setRenderer(nullptr);
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    renderer_ = std::make_unique<SdlRenderer>(sdl_, false);
    if (Status opened = renderer_->open(); !opened)
        ADD_FAILURE_AT(__FILE__, __LINE__) << opened.error();
    player_->engine().system<RenderSystem>().setRenderer(renderer_.get());
}

SDL_Surface* PictureFixture::draw(const std::string& scene, int width, int height) {
    resize(width, height);
    if (loaded_ != scene) {
        // The scene's first frame runs with no renderer attached, so the picture shows its second
        // frame. Drawing the same scene again does not reload it but moves it on by one more
        // frame.
        player_->engine().system<RenderSystem>().setRenderer(nullptr);
        player_->loadScene(scene);
        player_->frames(1);
        player_->engine().system<RenderSystem>().setRenderer(renderer_.get());
        loaded_ = scene;
    }
    player_->frames(1);
    return surface_;
}

uint32_t PictureFixture::pixel(int x, int y) const {
    return rgbAt(surface_, x, y);
}

std::string PictureFixture::matchesReference(const std::string& name) const {
    const fs::path ref =
        fs::path(TRICKLET_TEST_DIR) / "engine" / "render" / "references" / (name + ".png");
    // With the variable set, the current picture becomes the reference and the result always
    // counts as a match.
    if (const char* update = std::getenv("TRICKLET_UPDATE_REFERENCES"); update && *update == '1') {
        IMG_SavePNG(surface_, ref.c_str());
        return "";
    }
    SDL_Surface* loaded = IMG_Load(ref.c_str());
    if (!loaded)
        return "no reference picture " + ref.string() + " (TRICKLET_UPDATE_REFERENCES=1 writes it)";
    // The file may hold another pixel layout, while rgbAt reads four bytes in RGBA order.
    SDL_Surface* expected = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    std::string why;
    // Sizes are compared first because the loop below uses the same coordinates in both surfaces.
    if (expected->w != surface_->w || expected->h != surface_->h) {
        why = fmt::format("the reference is {}x{}, the picture {}x{}", expected->w, expected->h,
                          surface_->w, surface_->h);
    } else {
        // Anti-aliasing may move by a shade between library versions; shapes may not.
        int bad = 0;
        for (int y = 0; y < surface_->h; ++y)
            for (int x = 0; x < surface_->w; ++x)
                if (!near(rgbAt(surface_, x, y), rgbAt(expected, x, y), 40)) ++bad;
        // Integer division rounds down: a 108x192 picture has 20736 pixels, so 103 may differ.
        const int allowed = surface_->w * surface_->h / 200;  // half a percent
        if (bad > allowed)
            why = fmt::format("{} pixels differ from {} (at most {} may)", bad, ref.string(),
                              allowed);
    }
    SDL_FreeSurface(expected);
    if (!why.empty()) {
        const fs::path actual = fs::current_path() / (name + ".actual.png");
        IMG_SavePNG(surface_, actual.c_str());
        why += "; the picture drawn is " + actual.string();
    }
    return why;
}

}  // namespace tricklet
