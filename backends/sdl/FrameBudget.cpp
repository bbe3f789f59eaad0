#include "backends/sdl/FrameBudget.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <ctime>

namespace tricklet {

double FrameBudget::threadSeconds() {
#if defined(CLOCK_THREAD_CPUTIME_ID)
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) == 0)
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
#endif
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

double FrameBudget::share(double spent, double drawing) {
    return std::clamp(kFrameSeconds - std::max(spent, 0.0) - std::max(drawing, 0.0), kLeastSeconds,
                      kMostSeconds);
}

double FrameBudget::uploadSeconds() const {
    if (frameStart_ < 0) return kMostSeconds;
    return share(threadSeconds() - frameStart_, drawing_);
}

void FrameBudget::ended(double drawing) {
    // Smoothed, so one slow picture does not starve the next frames' uploads, and a run of
    // them does.
    drawing_ = frameStart_ < 0 ? drawing : drawing_ * 0.8 + drawing * 0.2;
    frameStart_ = threadSeconds();
}

}  // namespace tricklet
