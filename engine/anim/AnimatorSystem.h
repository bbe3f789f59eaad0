#pragma once
#include <vector>

#include "engine/core/Engine.h"

namespace tricklet {

class Animator;

// Advances every enabled animator once a frame, after updates, timers and routines and
// before tweens, so a trigger set in a handler is taken in the same frame's animator pass
// and the events it leads to run before that frame's tweens.
class AnimatorSystem : public FrameSystem {
  public:
    static constexpr FramePhase kPhase = FramePhase::Animators;
    void tick() override;
    void add(Animator* animator);
    void remove(Animator* animator);
    size_t size() const { return animators_.size() - holes_; }

  private:
    std::vector<Animator*> animators_;
    size_t holes_ = 0;
    bool ticking_ = false;
};

}  // namespace tricklet
