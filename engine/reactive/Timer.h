#pragma once
#include <functional>

#include "engine/core/Object.h"
#include "engine/reactive/Subject.h"

namespace tricklet {

// Timers bound to an owner: they stop when the owner is destroyed or the subscription is
// disposed. Scaled game time unless `realTime` is set.
class Timer {
  public:
    // Once, `delay` seconds from now.
    static Subscription once(const Object& owner, float delay, std::function<void()> fn,
                             bool realTime = false);
    // First at `delay` seconds from now, then every `period` seconds.
    static Subscription interval(const Object& owner, float delay, float period,
                                 std::function<void()> fn, bool realTime = false);
};

}  // namespace tricklet
