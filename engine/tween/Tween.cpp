/*
 * Makes the tweens that need no rectangle or graphic, and carries out the handle's settings and
 * queries. New tweens start in the current engine's TweenSystem, and a handle shares the resulting
 * TweenState, so a setting made through one handle shows in its copies. On an empty handle the
 * setters and `kill` do nothing and the queries return false.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenSystem.h"

namespace tricklet {

namespace {
TweenSystem& tweens() {
    return Engine::current().system<TweenSystem>();
}
}  // namespace

Tween Tween::value(const Object& owner, float from, float to, float duration,
                   std::function<void(float)> fn) {
    return Tween(tweens().start(owner, nullptr, duration,
                                [from, to, fn = std::move(fn)](bool begin, float e, float) {
                                    // The begin call has no value to report, since `from` and `to`
                                    // are fixed when the tween is made.
                                    if (!begin && fn) fn(lerp(from, to, e));
                                }));
}

Tween Tween::delayedCall(const Object& owner, float seconds, std::function<void()> fn,
                         bool realTime) {
    // Nothing is animated: the wait is the duration, and `fn` runs as the completion callback.
    Tween t(tweens().start(owner, nullptr, seconds, [](bool, float, float) {}));
    t.state_->ease = Ease::Linear;
    t.state_->realTime = realTime;
    t.state_->complete = std::move(fn);
    return t;
}

int Tween::killTweensOf(const Object& target, bool complete) {
    auto* system = Engine::current().findSystem<TweenSystem>();
    return system ? system->kill(target, complete) : 0;
}

int Tween::countTweensOf(const Object& target) {
    auto* system = Engine::current().findSystem<TweenSystem>();
    return system ? system->count(target) : 0;
}

Tween& Tween::setEase(Ease ease) {
    if (state_) state_->ease = ease;
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    // A delay changed after the start would shift the time already counted and make the value
    // jump.
    if (state_ && !state_->started) state_->delay = std::max(0.f, seconds);
    return *this;
}

Tween& Tween::setRealTime(bool realTime) {
    if (state_) state_->realTime = realTime;
    return *this;
}

Tween& Tween::setLink(const Object& owner) {
    if (state_) {
        state_->linkLife = owner.lifeToken();
        state_->linked = true;
    }
    return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
    if (state_) state_->complete = std::move(fn);
    return *this;
}

void Tween::kill(bool complete) {
    if (!state_ || !state_->live()) return;
    // Completing writes the end value and runs the callback; otherwise only a flag is set and the
    // value stays where it was.
    if (complete)
        state_->finishNow();
    else
        state_->killed = true;
}

bool Tween::isActive() const {
    return state_ && state_->live();
}

bool Tween::isComplete() const {
    return state_ && state_->finished;
}

}  // namespace tricklet
