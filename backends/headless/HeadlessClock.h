#pragma once
#include <cmath>

#include "engine/core/Engine.h"

namespace tricklet {

// The virtual clock of headless runs: exactly 60 frames a second, so "0.2 s later" in a
// test is exactly 12 frames later, whatever the machine is doing.
class HeadlessClock {
  public:
    static constexpr float kFrame = 1.f / 60.f;
    explicit HeadlessClock(Engine& engine) : engine_(engine) {}

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_.tick(kFrame);
    }
    // Whole frames covering `s` seconds (at least one for any positive time).
    void advance(float s) {
        if (s <= 0) return;
        frames(std::max(1, static_cast<int>(std::ceil(s * 60.f - 1e-3f))));
    }

  private:
    Engine& engine_;
};

}  // namespace tricklet
