#pragma once
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace tricklet {

// One running tween, shared by the tween system and the handles that game code keeps.
struct TweenState {
    // `begin` is true once, when the tween starts (after its delay): the moment it reads
    // its start values. Afterwards it is called each frame with the eased and the linear
    // share of the duration that has passed (both exactly 1 on the last call).
    using Apply = std::function<void(bool begin, float eased, float linear)>;

    std::weak_ptr<const int> targetLife;
    const Object* target = nullptr;        // the component (or owner) it animates
    const Object* targetObject = nullptr;  // the target's game object, when it has one
    std::weak_ptr<const int> linkLife;
    bool linked = false;

    float delay = 0;
    float duration = 0;
    double elapsed = 0;
    Ease ease = kDefaultEase;
    bool realTime = false;
    bool started = false;
    bool finished = false;
    bool killed = false;
    long bornFrame = -1;
    // A shake of the anchored position: a later shake of the same rectangle takes over.
    bool anchoredShake = false;

    Apply apply;
    std::function<void()> complete;

    bool targetGone() const { return targetLife.expired() || (linked && linkLife.expired()); }
    bool live() const { return !finished && !killed && !targetGone(); }
    // Runs the tween to its end value and its completion callback (used by kill(true)).
    void finishNow();
    // Advances by `dt` seconds; returns true when the tween is over.
    bool step(double dt);
};

}  // namespace tricklet
