#pragma once
#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "backends/sdl/SdlRenderer.h"
#include "tests/support/Player.h"

namespace tricklet {

// Draws a fixture scene (tests/engine/render/content) with the software renderer into a
// picture of a chosen size, and compares pictures with the stored references. Setting
// TRICKLET_UPDATE_REFERENCES=1 rewrites the references instead (look at them first).
class PictureFixture {
  public:
    PictureFixture();
    // Draws scenes of another content folder (the game's own, say) with its icons.
    PictureFixture(const std::filesystem::path& content, const std::filesystem::path& icons,
                   const std::string& language);
    ~PictureFixture();

    static std::filesystem::path contentDir();
    Player& player() { return *player_; }
    SdlRenderer& renderer() { return *renderer_; }

    // Loads the scene (first time only) and draws one frame at width x height.
    SDL_Surface* draw(const std::string& scene, int width, int height);
    // The colour at a pixel of the last picture, as 0xRRGGBB.
    uint32_t pixel(int x, int y) const;
    // "" when the last picture matches references/NAME.png within the tolerance, else why
    // (the picture drawn is then written next to the test program for a look).
    std::string matchesReference(const std::string& name) const;

  private:
    void resize(int width, int height);
    std::unique_ptr<Player> player_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::string loaded_;
};

// True when two colours differ by at most `tolerance` in every channel.
bool near(uint32_t a, uint32_t b, int tolerance = 8);

}  // namespace tricklet
