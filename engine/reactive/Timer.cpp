/*
 * Turns an owner, a delay and a callback into a scheduled call on the current engine, and hands
 * back a subscription that can cancel it.
 */
#include "engine/reactive/Timer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace tricklet {
namespace {
Subscription scheduleTimer(const Object& owner, float delay, float period, std::function<void()> fn,
                           bool realTime) {
    ScheduledCall call;
    call.owner = owner.lifeToken();
    call.hasOwner = true;
    call.realTime = realTime;
    // The due time is read from the clock the call is marked with; a negative delay counts as
    // zero.
    call.due = (realTime ? Time::unscaledTime() : Time::time()) + std::max(0.f, delay);
    call.period = period;
    call.fn = std::move(fn);
    auto entry = Engine::current().schedule(std::move(call));
    // The handle holds the entry weakly, so disposing after the entry is gone does nothing.
    std::weak_ptr<ScheduledCall> weak = entry;
    return Subscription(
        [weak] {
            if (auto e = weak.lock()) e->cancelled = true;
        },
        [weak] {
            auto e = weak.lock();
            return e && !e->cancelled && !e->owner.expired();
        });
}
}  // namespace

Subscription Timer::once(const Object& owner, float delay, std::function<void()> fn,
                         bool realTime) {
    // The negative period marks a single shot; interval() cannot produce one, as it clamps to a
    // positive minimum.
    return scheduleTimer(owner, delay, -1, std::move(fn), realTime);
}

Subscription Timer::interval(const Object& owner, float delay, float period,
                             std::function<void()> fn, bool realTime) {
    // A period of zero would fire forever within one frame; a frame is the shortest period.
    return scheduleTimer(owner, delay, std::max(period, 1e-6f), std::move(fn), realTime);
}

}  // namespace tricklet
