#pragma once
#include <string>
#include <vector>

#include "engine/data/TypeRegistry.h"

namespace tricklet {

// What a track of a clip writes on its object.
enum class TrackProperty {
    Active,            // the object's active flag (step)
    AnchoredPosition,  // RectTransform::anchoredPosition
    LocalPosition,     // RectTransform local position (the pivot in the parent's space)
    Rotation,          // degrees
    Scale,             // RectTransform::localScale
    Alpha,             // a CanvasGroup's alpha, or else a Graphic's colour alpha
    Color,             // a Graphic's colour
    Sprite,            // an Image's sprite (step)
    RaycastTarget,     // a Graphic's raycastTarget (step)
    Enabled,           // a named component's enabled flag (step)
};

enum class KeyInterpolation { Step, Linear };

// Keyed values of one property on one object below the animator. Keys are stored flat:
// `width` floats per key (1 for numbers and flags, 2 for pairs, 4 for colours); sprites
// keep their names in `strings`.
struct AnimationTrack {
    int path = 0;  // into AnimatorController::trackPaths
    TrackProperty property = TrackProperty::Active;
    KeyInterpolation interpolation = KeyInterpolation::Linear;
    const TypeInfo* component = nullptr;  // Enabled: the component type
    int width = 1;
    std::vector<float> times;
    std::vector<float> values;
    std::vector<std::string> strings;
    std::string pointer;  // where the track sits in its file, for messages

    // The last key at or before `t` (0 before the first key).
    int keyAt(float t) const;
    // Writes `width` floats for time `t` (clamped to the keys).
    void sample(float t, float* out) const;
};

// An operation called by name on the components of the animator's object.
struct AnimationEvent {
    float time = 0;
    std::string operation;
    CallArg arg;
    std::string pointer;
};

struct AnimationClip {
    std::string name;
    // The clip's own file when it is shared (clips/NAME.json); empty when the controller
    // writes it. Track and event pointers are within this file.
    std::string file;
    float length = 0;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // in time order (ties keep their written order)
};

const char* toString(TrackProperty property);

}  // namespace tricklet
