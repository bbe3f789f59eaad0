#pragma once
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace tricklet {

// The one live instance of a manager, written like a static Ref but kept by the current
// Runtime: a host inside a host (or the next one) does not see the instance of another
// run's scene, and finds its own. `Owner` tells apart two such refs to the same type.
template <class T, class Owner = T>
class RuntimeRef {
  public:
    T* get() const { return held().get(); }
    explicit operator bool() const { return static_cast<bool>(held()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    bool operator==(const T* p) const { return get() == p; }
    RuntimeRef& operator=(Ref<T> ref) {
        held() = std::move(ref);
        return *this;
    }
    RuntimeRef& operator=(T* p) { return *this = Ref<T>(p); }
    void reset() { held().reset(); }

  private:
    struct Slot {
        Ref<T> ref;
    };
    // Found once per runtime: a manager's Instance() is asked for all the time. Remembered
    // per thread: two threads working for two runs (each bound to its own) would otherwise
    // overwrite one another's lookup between its two halves and read the other run's slot.
    struct Lookup {
        Slot* slot = nullptr;
        unsigned long long serial = 0;  // no runtime has serial 0
    };
    static Ref<T>& held() {
        Runtime& runtime = Runtime::current();
        Lookup& last = last_;
        if (last.serial != runtime.serial()) {
            last.slot = &runtime.state<Slot>();
            last.serial = runtime.serial();
        }
        return last.slot->ref;
    }
    static inline thread_local Lookup last_;
};

}  // namespace tricklet
