/*
 * Keeps the frame clock as state of the current runtime and moves it on one frame at a time; the
 * getters read what the last advance left.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace tricklet {
namespace {
struct Clock {
    float delta = 0, unscaledDelta = 0, scale = 1;
    double time = 0, unscaledTime = 0;
    long frames = 0;
};
Clock& clock() {
    return Runtime::current().state<Clock>();
}
}  // namespace

float Time::deltaTime() {
    return clock().delta;
}
float Time::unscaledDeltaTime() {
    return clock().unscaledDelta;
}
double Time::time() {
    return clock().time;
}
double Time::unscaledTime() {
    return clock().unscaledTime;
}
float Time::timeScale() {
    return clock().scale;
}
void Time::setTimeScale(float s) {
    clock().scale = std::max(0.f, s);
}
long Time::frameCount() {
    return clock().frames;
}

void Time::advance(float unscaledDelta) {
    auto& c = clock();
    c.unscaledDelta = std::max(0.f, unscaledDelta);
    // At scale 0.5 a frame of 0.02 seconds adds 0.02 to the unscaled time and 0.01 to the scaled
    // one; at scale 0 only the scaled time stands still.
    c.delta = c.unscaledDelta * c.scale;
    c.unscaledTime += c.unscaledDelta;
    c.time += c.delta;
    ++c.frames;
}

}  // namespace tricklet
