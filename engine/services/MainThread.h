#pragma once
#include <functional>
#include <vector>

#include "engine/core/Engine.h"

namespace tricklet {

// Service notifications (ads, attribution, remote settings) reach the game only here, on
// the main thread inside Engine::tick, never from the caller's stack or another thread:
// a handler may then load scenes, destroy objects and start routines like any frame code.
class MainThread : public FrameSystem {
  public:
    // After the routines, before the animators: a notification posted during a frame's
    // updates is heard in that same frame.
    static constexpr FramePhase kPhase = static_cast<FramePhase>(5);

    // Queues `fn` for the current engine's next dispatch; without an engine it is dropped.
    static void post(std::function<void()> fn);
    // Makes the queue exist before a frame runs: systems must not be added while the
    // engine walks its systems, and a post can come from inside an animator's event.
    static void ensure();
    size_t pending() const { return queue_.size(); }

    void tick() override;

  private:
    std::vector<std::function<void()>> queue_;
};

}  // namespace tricklet
