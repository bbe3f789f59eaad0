#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace tricklet {

void AnimatorSystem::add(Animator* animator) {
    if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end())
        animators_.push_back(animator);
}

void AnimatorSystem::remove(Animator* animator) {
    auto it = std::find(animators_.begin(), animators_.end(), animator);
    if (it == animators_.end()) return;
    // Holes while ticking: an animator's events may switch other animators off.
    *it = nullptr;
    ++holes_;
    if (!ticking_) {
        std::erase(animators_, nullptr);
        holes_ = 0;
    }
}

void AnimatorSystem::tick() {
    const float dt = Time::deltaTime();
    ticking_ = true;
    // Animators switched on during the pass start on the next frame.
    const size_t n = animators_.size();
    for (size_t i = 0; i < n; ++i) {
        Animator* a = animators_[i];
        if (a && a->isActiveAndEnabled()) a->tick(dt);
    }
    ticking_ = false;
    if (holes_) {
        std::erase(animators_, nullptr);
        holes_ = 0;
    }
}

}  // namespace tricklet
