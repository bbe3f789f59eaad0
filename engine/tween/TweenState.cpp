/*
 * Moves a tween on by a frame's time or straight to its end, in both cases making one begin call
 * to `apply` before the first value.
 */
#include "engine/tween/TweenState.h"

namespace tricklet {

void TweenState::finishNow() {
    if (finished || killed) return;
    if (!targetGone()) {
        if (!started) {
            started = true;
            apply(true, 0, 0);
        }
        apply(false, 1, 1);
    }
    // Set before the callback, so a nested `finishNow` returns at once.
    finished = true;
    if (complete && !targetGone()) {
        auto fn = std::move(complete);
        fn();
    }
}

bool TweenState::step(double dt) {
    elapsed += dt;
    const double active = elapsed - delay;
    if (active < 0) return false;
    // Frames of 1/60 s add up to a hair under the duration; count that as the end.
    const bool atEnd = duration <= 0 || active >= duration - 1e-5;
    const float linear = atEnd ? 1.f : static_cast<float>(active / duration);
    if (!started) {
        started = true;
        apply(true, 0, 0);
    }
    // The end passes exactly 1, since a curve computed in floats may land slightly off it.
    apply(false, atEnd ? 1.f : evaluate(ease, linear), linear);
    if (!atEnd) return false;
    finished = true;
    if (complete) {
        auto fn = std::move(complete);
        fn();
    }
    return true;
}

}  // namespace tricklet
