#pragma once

namespace tricklet {

// Frame time, fed by the engine's clock (the real one in the app, a virtual one in tests).
class Time {
  public:
    static float deltaTime();          // scaled seconds since the previous frame
    static float unscaledDeltaTime();  // real seconds since the previous frame
    static double time();              // scaled seconds since start
    static double unscaledTime();      // real seconds since start
    static float timeScale();
    static void setTimeScale(float scale);  // negative values are taken as 0
    static long frameCount();

    // Called by the engine once per frame. The clock belongs to the current Runtime, so
    // each run starts at zero.
    static void advance(float unscaledDelta);
};

}  // namespace tricklet
