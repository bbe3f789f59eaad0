// The window's input on SDL's dummy video driver: events are pushed as the desktop would
// send them, and the demo scene is played through them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "backends/sdl/SdlWindow.h"
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Graphics.h"
#include "tests/support/Player.h"

namespace tricklet {
namespace {

class WindowInput : public testing::Test {
  protected:
    void SetUp() override {
        player_ = std::make_unique<Player>();
        player_->loadScene("Demo");
        player_->frames(1);
    }
    void open(int w, int h) {
        SdlWindow::Config c;
        c.offscreen = true;
        c.width = w;
        c.height = h;
        const Status opened = window_.open(c);
        ASSERT_TRUE(opened) << opened.error();
        window_.attach(player_->engine());
        // Only the input matters here.
        player_->engine().system<RenderSystem>().setRenderer(nullptr);
    }
    void TearDown() override { window_.detach(); }

    static void push(SDL_Event e) { SDL_PushEvent(&e); }
    static SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event finger(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 77;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    std::string label() const {
        auto* o = player_->find("Canvas/TapButton/Label");
        return o ? o->getComponent<Text>()->text : "";
    }

    std::unique_ptr<Player> player_;
    SdlWindow window_;
};

// The button sits at canvas (0, -300): in a 540x960 window, at (270, 630).
TEST_F(WindowInput, AMouseClickAndATouchEachTapOnce) {
    open(540, 960);
    push(mouse(SDL_MOUSEBUTTONDOWN, 270, 630));
    push(mouse(SDL_MOUSEBUTTONUP, 270, 630));
    player_->frames(2);
    EXPECT_EQ(label(), "Taps: 1");

    // A touch, with the mouse events SDL makes from it: the finger counts, the copies do not.
    push(finger(SDL_FINGERDOWN, 0.5f, 630.f / 960.f));
    push(finger(SDL_FINGERUP, 0.5f, 630.f / 960.f));
    push(mouse(SDL_MOUSEBUTTONDOWN, 270, 630, SDL_TOUCH_MOUSEID));
    push(mouse(SDL_MOUSEBUTTONUP, 270, 630, SDL_TOUCH_MOUSEID));
    player_->frames(2);
    EXPECT_EQ(label(), "Taps: 2");

    // Other buttons do nothing.
    SDL_Event right = mouse(SDL_MOUSEBUTTONDOWN, 270, 630);
    right.button.button = SDL_BUTTON_RIGHT;
    push(right);
    right.type = SDL_MOUSEBUTTONUP;
    push(right);
    player_->frames(2);
    EXPECT_EQ(label(), "Taps: 2");
}

TEST_F(WindowInput, PressesOnTheLetterboxBarsReachNothing) {
    // 1080x960: the canvas is 540 wide in the middle, bars of 270 on each side.
    open(1080, 960);
    push(mouse(SDL_MOUSEBUTTONDOWN, 540, 630));
    push(mouse(SDL_MOUSEBUTTONUP, 540, 630));
    player_->frames(2);
    EXPECT_EQ(label(), "Taps: 1");
    push(mouse(SDL_MOUSEBUTTONDOWN, 100, 630));
    push(mouse(SDL_MOUSEBUTTONUP, 540, 630));  // slides onto the button: still not a tap
    player_->frames(2);
    EXPECT_EQ(label(), "Taps: 1");
}

class PauseProbe : public Component {
  public:
    int pauses = 0, resumes = 0;
    void onApplicationPause(bool paused) override { ++(paused ? pauses : resumes); }
};

TEST_F(WindowInput, FocusAndMinimisingPauseAndResume) {
    open(540, 960);
    auto* probe = player_->find("Canvas")->addComponent<PauseProbe>();
    auto window = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    };
    push(window(SDL_WINDOWEVENT_FOCUS_LOST));
    player_->frames(1);
    EXPECT_TRUE(player_->engine().paused());
    push(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    player_->frames(1);
    EXPECT_FALSE(player_->engine().paused());
    push(window(SDL_WINDOWEVENT_MINIMIZED));
    player_->frames(1);
    EXPECT_TRUE(player_->engine().paused());
    push(window(SDL_WINDOWEVENT_RESTORED));
    player_->frames(1);
    EXPECT_FALSE(player_->engine().paused());
    EXPECT_EQ(probe->pauses, 2);
    EXPECT_EQ(probe->resumes, 2);
}

TEST_F(WindowInput, EscapeAndTheCloseButtonQuit) {
    open(540, 960);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    push(key);
    player_->frames(1);
    EXPECT_TRUE(Application::isQuitting());
    Application::resetQuit();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    player_->frames(1);
    EXPECT_TRUE(Application::isQuitting());
    Application::resetQuit();
}

}  // namespace
}  // namespace tricklet
