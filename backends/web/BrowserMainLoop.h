#pragma once
#include <functional>

namespace tricklet {

class Engine;

// The game's frames in the browser: one per animation frame the browser draws (so none
// while the tab is hidden), on the real clock. A page must not block, so `run` hands the
// loop to the browser and does not return to its caller: the program's main() ends there
// with everything it made still alive.
class BrowserMainLoop {
  public:
    // `frame` (optional) runs after each tick; the loop ends when the game quits.
    [[noreturn]] static void run(Engine& engine, std::function<void()> frame = {});
};

}  // namespace tricklet
