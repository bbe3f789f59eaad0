#pragma once
#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "backends/sdl/SdlRenderer.h"
#include "engine/core/Result.h"

namespace tricklet {

class Engine;
class EventSystem;

// The game's desktop window: portrait, resizable, fullscreen on F11, drawn at its real
// pixel size on HiDPI screens. It feeds the engine its platform events once a frame (the
// finger, focus and minimising as pause, Escape and the close button as quit) and draws
// the frame's picture at the end of it.
class SdlWindow {
  public:
    struct Config {
        bool fullscreen = false;
        // Screenshots: no display needed (SDL's dummy driver unless SDL_VIDEODRIVER
        // says otherwise), the software renderer, a hidden window; the same picture on
        // every machine.
        bool offscreen = false;
        int width = 0, height = 0;  // 0: a portrait window fitting the desktop
        std::string title = "Tricklet";
    };

    SdlWindow();
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Fails saying why (no display, no renderer, a missing font).
    Status open(const Config& config);
    // Hooks the engine's event polling and drawing to this window; detach undoes it.
    void attach(Engine& engine);
    void detach();
    // Takes the window off the screen and lets its renderer go (its worker threads are
    // joined), leaving the rest of SDL, the sound above all, running: quitting shows at
    // once, and the game shuts down behind it. Detaches first; the destructor closes too.
    void close();

    // Runs frames on the real clock, paced by vsync, until the game quits or `frames`
    // frames have run (when positive).
    void run(int frames);

    SdlRenderer& renderer() { return *renderer_; }
    bool vsync() const { return vsync_; }
    void toggleFullscreen();

  private:
    Status startVideo(const Config& config);
    Status openRenderer(const Config& config);
    void pollEvents();
    void handle(const SDL_Event& e);
    void handleMouse(const SDL_Event& e, EventSystem& input);
    void handleFinger(const SDL_TouchFingerEvent& f, EventSystem& input);
    void handleWindowEvent(const SDL_WindowEvent& w);
    void updateViewport();
    Vec2 windowToPixels(float x, float y) const;
    Vec2 fingerToPixels(float x, float y) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    Engine* engine_ = nullptr;
    bool vsync_ = false;
    std::string rendererName_;
    bool mouseDown_ = false;
    bool focused_ = true, minimised_ = false;
};

}  // namespace tricklet
