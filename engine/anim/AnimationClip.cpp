/*
 * Gives a track's value at a time by finding the key at or before it and, for linear tracks,
 * blending towards the next key. The search is binary, so times must ascend, and values must hold
 * width floats for each key.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace tricklet {

int AnimationTrack::keyAt(float t) const {
    // Clips have a handful of keys; upper_bound keeps long ones cheap too.
    const auto it = std::upper_bound(times.begin(), times.end(), t);
    // With keys at 0, 0.5 and 1, t = 0.5 gives upper_bound index 2 and so key 1.
    return it == times.begin() ? 0 : static_cast<int>(it - times.begin()) - 1;
}

void AnimationTrack::sample(float t, float* out) const {
    const int n = static_cast<int>(times.size());
    // A track without keys leaves out untouched.
    if (n == 0) return;
    const int k = keyAt(t);
    const float* a = &values[static_cast<size_t>(k) * width];
    // Before the first key and from the last one on, the key's value is held.
    if (interpolation == KeyInterpolation::Step || k + 1 >= n || t <= times[k]) {
        std::copy(a, a + width, out);
        return;
    }
    const float span = times[k + 1] - times[k];
    // Keys at 1 and 3 with values 10 and 20 give f = 0.25 at t = 1.5, and so 12.5.
    const float f = span > 0 ? std::min(1.f, (t - times[k]) / span) : 1.f;
    const float* b = a + width;
    for (int i = 0; i < width; ++i) out[i] = a[i] + (b[i] - a[i]) * f;
}

const char* toString(TrackProperty property) {
    switch (property) {
        case TrackProperty::Active:
            return "active";
        case TrackProperty::AnchoredPosition:
            return "anchoredPosition";
        case TrackProperty::LocalPosition:
            return "localPosition";
        case TrackProperty::Rotation:
            return "rotation";
        case TrackProperty::Scale:
            return "scale";
        case TrackProperty::Alpha:
            return "alpha";
        case TrackProperty::Color:
            return "color";
        case TrackProperty::Sprite:
            return "sprite";
        case TrackProperty::RaycastTarget:
            return "raycastTarget";
        case TrackProperty::Enabled:
            return "enabled";
    }
    return "?";
}

}  // namespace tricklet
