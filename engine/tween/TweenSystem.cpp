/*
 * Keeps a list of shared tween states, steps each one at most once per tick and drops those that
 * are finished or killed. Ending a tween only changes its own state; entries leave the list at the
 * end of a tick, or at the end of a kill made outside one, so the indexes of a running loop stay
 * valid even when callbacks start or kill tweens.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace tricklet {

void TweenSystem::add(std::shared_ptr<TweenState> tween) {
    tween->bornFrame = Time::frameCount();
    tweens_.push_back(std::move(tween));
}

std::shared_ptr<TweenState> TweenSystem::start(const Object& target, const Object* targetObject,
                                               float duration, TweenState::Apply apply) {
    auto t = std::make_shared<TweenState>();
    t->target = &target;
    t->targetLife = target.lifeToken();
    t->targetObject = targetObject;
    t->duration = std::max(0.f, duration);
    t->apply = std::move(apply);
    add(t);
    return t;
}

void TweenSystem::tick() {
    const double scaled = Time::deltaTime(), real = Time::unscaledDeltaTime();
    const long frame = Time::frameCount();
    // While this is set, kill() only marks tweens and leaves the erasing to the end of this
    // method.
    ticking_ = true;
    // Callbacks may start tweens (they wait for the next frame) or kill others.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenState* t = tweens_[i].get();
        if (t->finished || t->killed) continue;
        if (t->targetGone()) {
            t->killed = true;  // its target is gone: it ends without a word
            continue;
        }
        // A tween made earlier in this same frame is already within the first n entries, so this
        // check is what holds it back until the next frame.
        if (t->bornFrame == frame) continue;
        std::shared_ptr<TweenState> hold = tweens_[i];  // a callback may grow the list
        hold->step(hold->realTime ? real : scaled);
    }
    ticking_ = false;
    std::erase_if(tweens_,
                  [](const std::shared_ptr<TweenState>& t) { return t->finished || t->killed; });
}

int TweenSystem::kill(const Object& target, bool complete) {
    // The matches are gathered first because a completion callback run by finishNow() may add
    // tweens, which would invalidate an iterator over the list.
    std::vector<std::shared_ptr<TweenState>> hit;
    for (auto& t : tweens_)
        if (t->live() && (t->target == &target || t->targetObject == &target)) hit.push_back(t);
    for (auto& t : hit) {
        if (complete)
            t->finishNow();
        else
            t->killed = true;
    }
    if (!ticking_)
        std::erase_if(
            tweens_, [](const std::shared_ptr<TweenState>& t) { return t->finished || t->killed; });
    return static_cast<int>(hit.size());
}

int TweenSystem::finishAnchoredShakes(const Object& target) {
    std::vector<std::shared_ptr<TweenState>> hit;
    for (auto& t : tweens_)
        if (t->live() && t->anchoredShake && t->target == &target) hit.push_back(t);
    // Nothing is erased here; the next sweep does that, so size() can still count these shakes for
    // a while.
    for (auto& t : hit) t->finishNow();
    return static_cast<int>(hit.size());
}

int TweenSystem::count(const Object& target) const {
    int n = 0;
    for (auto& t : tweens_)
        if (t->live() && (t->target == &target || t->targetObject == &target)) ++n;
    return n;
}

}  // namespace tricklet
