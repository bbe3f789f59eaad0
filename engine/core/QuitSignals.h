#pragma once

namespace tricklet {

// SIGTERM and SIGINT end the game cleanly at any moment. While the frame loop runs, the
// game quits at the end of the frame, the way closing the window does (a second signal
// does not wait). Anywhere else (start-up, a long load, a stuck step) it exits at once with
// status 128 + the signal: nothing is lost, since every write of the store is committed
// when it is made.
class QuitSignals {
  public:
    // Takes over both signals; before the window opens, so the window library leaves them
    // alone.
    static void install();

    // Marks the frame loop as running while it lives; the loop calls poll() every frame.
    class Loop {
      public:
        Loop();
        ~Loop();
        Loop(const Loop&) = delete;
        Loop& operator=(const Loop&) = delete;
    };

    // True once a signal asked to quit; Application::quit() is then set too.
    static bool poll();
};

}  // namespace tricklet
