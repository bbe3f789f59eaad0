#include "backends/web/BrowserMainLoop.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"

namespace tricklet {

namespace {

struct Loop {
    Engine* engine = nullptr;
    std::function<void()> frame;
    double last = 0;
};

void oneFrame(void* arg) {
    auto& loop = *static_cast<Loop*>(arg);
    if (Application::isQuitting()) {
        PlayerPrefs::save();
        emscripten_cancel_main_loop();
        return;
    }
    const double now = emscripten_get_now();
    // A long stall (a hidden tab, a busy machine) counts as one slow frame, not a jump.
    const float dt = static_cast<float>(std::clamp((now - loop.last) / 1000.0, 0.0, 0.1));
    loop.last = now;
    loop.engine->tick(dt);
    if (loop.frame) loop.frame();
}

}  // namespace

void BrowserMainLoop::run(Engine& engine, std::function<void()> frame) {
    static Loop loop;
    loop.engine = &engine;
    loop.frame = std::move(frame);
    loop.last = emscripten_get_now();
    // 0 frames a second: the browser's animation frames; `true`: main() never returns, so
    // what it made stays alive for the loop.
    emscripten_set_main_loop_arg(&oneFrame, &loop, 0, true);
    std::abort();  // not reached
}

}  // namespace tricklet
