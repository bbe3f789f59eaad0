#pragma once

namespace tricklet {

// How much of the main thread's time a frame can give to turning pictures into textures:
// what is left of kFrameSeconds after the frame's work so far and what drawing a frame has
// cost lately, never less than kLeastSeconds (so pictures keep arriving) nor more than
// kMostSeconds. A frame that is busy anyway (a tap that opens a panel, a crowded screen on
// a slow machine) leaves the uploads to lighter ones, rather than going over its time.
class FrameBudget {
  public:
    static constexpr double kFrameSeconds = 0.0015;
    static constexpr double kLeastSeconds = 0.0001;
    static constexpr double kMostSeconds = 0.0005;

    // The calling thread's CPU time, in seconds (the wall clock where there is no such clock).
    static double threadSeconds();
    // The share for a frame that has spent `spent` seconds so far, drawing costing `drawing`.
    static double share(double spent, double drawing);

    // The share now, in a frame whose drawing has not started.
    double uploadSeconds() const;
    // A frame's drawing ends: it took `drawing` seconds (from the uploads to the picture shown).
    void ended(double drawing);

  private:
    double frameStart_ = -1;  // when the last frame's drawing ended
    double drawing_ = 0;      // lately, smoothed
};

}  // namespace tricklet
