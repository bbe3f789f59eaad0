#pragma once
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/TweenState.h"

namespace tricklet {

// Advances every live tween once a frame, after the animators and before deferred
// destroys. A tween starts counting on the frame after the one that made it, so a tween of
// 0.2 s made in a handler has reached its end exactly 0.2 s of frames later.
class TweenSystem : public FrameSystem {
  public:
    static constexpr FramePhase kPhase = FramePhase::Tweens;
    void tick() override;
    void add(std::shared_ptr<TweenState> tween);
    // Makes and adds a tween of `duration` seconds on `target` (whose game object, if it
    // has one, is `targetObject`).
    std::shared_ptr<TweenState> start(const Object& target, const Object* targetObject,
                                      float duration, TweenState::Apply apply);
    // Kills the tweens of `target` (a component or a game object): they stop where they
    // are, or jump to their end and complete when `complete` is set. Returns how many.
    int kill(const Object& target, bool complete);
    int count(const Object& target) const;
    // Ends the anchored shakes of `target` at once, back where they started, with their
    // completion callbacks. Returns how many.
    int finishAnchoredShakes(const Object& target);
    size_t size() const { return tweens_.size(); }

  private:
    std::vector<std::shared_ptr<TweenState>> tweens_;
    bool ticking_ = false;
};

}  // namespace tricklet
