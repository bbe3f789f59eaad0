#include "backends/sdl/SdlWindow.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/QuitSignals.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"

namespace tricklet {
namespace {

// Touch ids are 64-bit; the event system wants small ints, and 0 is the mouse.
int fingerId(SDL_FingerID id) {
    return 1 + static_cast<int>(static_cast<uint64_t>(id) % 0x3fffffffu);
}

// A portrait window about nine tenths of the desktop's height, at the canvas's shape.
void desktopFit(int& w, int& h) {
    SDL_Rect usable{0, 0, 1280, 800};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        usable = {0, 0, 1280, 800};
    h = usable.h * 9 / 10;
    w = h * 9 / 16;
    if (w > usable.w * 9 / 10) {
        w = usable.w * 9 / 10;
        h = w * 16 / 9;
    }
    w = std::max(w, 90);
    h = std::max(h, 160);
}

// Rasters have a folder of their own in the game's cache.
std::filesystem::path rasterCacheDir(const std::filesystem::path& cache) {
    return cache.empty() ? cache : cache / "rasters";
}

}  // namespace

SdlWindow::SdlWindow() = default;

SdlWindow::~SdlWindow() {
    close();
    SDL_Quit();
}

void SdlWindow::close() {
    detach();
    // Off the screen before anything else: letting the renderer go waits for a raster a
    // worker may be in the middle of.
    if (window_) SDL_HideWindow(window_);
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    sdlRenderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (TTF_WasInit()) TTF_Quit();
}

Status SdlWindow::open(const Config& config) {
    if (Status started = startVideo(config); !started) return started;
    int w = config.width, h = config.height;
    if (w <= 0 || h <= 0) {
        if (config.offscreen)
            w = 540, h = 960;
        else
            desktopFit(w, h);
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.offscreen) flags |= SDL_WINDOW_HIDDEN;
    if (config.fullscreen && !config.offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               w, h, flags);
    if (!window_) return fail(std::string("cannot create the window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_, 54, 96);
    if (Status drawing = openRenderer(config); !drawing) return drawing;
    Debug::logf("window: {}x{} on {} with the {} renderer{}", w, h, SDL_GetCurrentVideoDriver(),
                rendererName_, vsync_ ? ", vsync" : "");
    return {};
}

Status SdlWindow::startVideo(const Config& config) {
    // A touch must reach the game once, as a finger: no synthetic mouse events for it.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // SDL stops batching draws when a renderer is asked for by name (SDL_RENDER_DRIVER);
    // the draws are ordered for batching (batchOrder), so keep it on whichever is used.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (config.offscreen) {
        const char* env = std::getenv("SDL_VIDEODRIVER");
        if (!env || !*env) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(std::string("cannot open a window: ") + SDL_GetError() +
                    " (no display? --headless runs without one, and --screenshot draws without "
                    "one)");
    // SDL falls back to drawing into memory when there is no display; a window nobody can
    // see must not run for ever, unless someone asked for that driver by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (!config.offscreen && driver && (!asked || !*asked) &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
        return fail(std::string(
            "cannot open a window: there is no display (DISPLAY and WAYLAND_DISPLAY are unset); "
            "--headless runs without one, and --screenshot FILE.png draws without one"));
    return {};
}

Status SdlWindow::openRenderer(const Config& config) {
    if (!config.offscreen)
        sdlRenderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer_) return fail(std::string("cannot draw into the window: ") + SDL_GetError());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdlRenderer_, &info);
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    rendererName_ = info.name ? info.name : "?";
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, true,
                                              DiskCache(rasterCacheDir(DiskCache::currentDir())));
    return renderer_->open();
}

void SdlWindow::attach(Engine& engine) {
    engine_ = &engine;
    engine.pollEvents = [this] { pollEvents(); };
    engine.system<RenderSystem>().setRenderer(renderer_.get());
    updateViewport();
}

void SdlWindow::detach() {
    if (!engine_) return;
    if (Engine::tryCurrent() == engine_) {
        engine_->pollEvents = nullptr;
        engine_->system<RenderSystem>().setRenderer(nullptr);
    }
    engine_ = nullptr;
}

void SdlWindow::updateViewport() {
    if (!engine_ || !renderer_) return;
    const Rect view = renderer_->currentViewport();
    engine_->eventSystem().setViewport(view);
    // The game sees the letterboxed part as its screen; a desktop window has no cut-outs.
    Application::setScreenSize({view.width, view.height});
}

Vec2 SdlWindow::windowToPixels(float x, float y) const {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(sdlRenderer_, &pw, &ph);
    return {x * static_cast<float>(pw) / static_cast<float>(std::max(ww, 1)),
            y * static_cast<float>(ph) / static_cast<float>(std::max(wh, 1))};
}

Vec2 SdlWindow::fingerToPixels(float x, float y) const {
    int pw = 1, ph = 1;
    SDL_GetRendererOutputSize(sdlRenderer_, &pw, &ph);
    return {x * static_cast<float>(pw), y * static_cast<float>(ph)};
}

void SdlWindow::toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Debug::logErrorf("window: cannot switch fullscreen: {}", SDL_GetError());
}

void SdlWindow::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    updateViewport();
}

void SdlWindow::handle(const SDL_Event& e) {
    EventSystem* input = engine_ ? &engine_->eventSystem() : nullptr;
    switch (e.type) {
        case SDL_QUIT:
            Application::quit();
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_ESCAPE)
                Application::quit();
            else if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat)
                toggleFullscreen();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONUP:
            if (input) handleMouse(e, *input);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (input) handleFinger(e.tfinger, *input);
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(e.window);
            break;
        default:
            break;
    }
}

// The left button is the finger of a mouse; the mouse SDL makes up for a touch is not.
void SdlWindow::handleMouse(const SDL_Event& e, EventSystem& input) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            input.pointerDown(
                windowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), 0);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            input.pointerMove(
                windowToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), 0);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                !mouseDown_)
                break;
            mouseDown_ = false;
            input.pointerUp(
                windowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), 0);
            break;
        default:
            break;
    }
}

void SdlWindow::handleFinger(const SDL_TouchFingerEvent& f, EventSystem& input) {
    const Vec2 at = fingerToPixels(f.x, f.y);
    const int id = fingerId(f.fingerId);
    if (f.type == SDL_FINGERDOWN)
        input.pointerDown(at, id);
    else if (f.type == SDL_FINGERMOTION)
        input.pointerMove(at, id);
    else
        input.pointerUp(at, id);
}

void SdlWindow::handleWindowEvent(const SDL_WindowEvent& w) {
    switch (w.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            minimised_ = false;
            break;
        default:
            return;
    }
    // The game pauses while it is hidden or the player is elsewhere.
    if (engine_) engine_->setPaused(!focused_ || minimised_);
}

void SdlWindow::run(int frames) {
    if (!engine_) return;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    const QuitSignals::Loop loop;
    for (int n = 0; frames <= 0 || n < frames; ++n) {
        if (QuitSignals::poll() || Application::isQuitting()) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        // A long stall (a dragged window, a debugger) counts as one slow frame, not a jump.
        const float dt = static_cast<float>(std::min(0.1, static_cast<double>(now - last) / freq));
        last = now;
        engine_->tick(dt);
        if (minimised_) {
            SDL_WaitEventTimeout(nullptr, 100);  // nothing to show: do not spin
        } else if (!vsync_) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
            if (spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
        }
    }
}

}  // namespace tricklet
