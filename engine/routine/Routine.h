#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/routine/Coroutine.h"

namespace tricklet {

class AsyncOperation;

// A timed step sequence written as a C++20 coroutine (a forgotten `co_await` or
// `startRoutine` on one does not compile: the sequence would silently never run):
//
//   Routine Panel::closeLater() {
//       co_await seconds(0.2f);
//       hide();
//   }
//
// A routine runs under its owning component (Component::startRoutine) and is stepped
// once per frame after the components' update. Waits: scaled seconds, real seconds, a
// condition tested once per frame, one frame, a nested routine, a background operation.
// On this toolchain keep awaiters in named locals when they hold a lambda
// (`auto wait = until(pred); co_await wait;`) and take coroutine parameters by value.
class [[nodiscard]] Routine {
  public:
    // Owns a nested routine's frame, so a parent that is stopped takes its child along.
    struct OwnedHandle {
        co::coroutine_handle<> h;
        OwnedHandle() = default;
        OwnedHandle(OwnedHandle&& o) noexcept : h(o.h) { o.h = nullptr; }
        OwnedHandle& operator=(OwnedHandle&& o) noexcept {
            if (this != &o) {
                reset();
                h = o.h;
                o.h = nullptr;
            }
            return *this;
        }
        ~OwnedHandle() { reset(); }
        void reset() {
            if (h) h.destroy();
            h = nullptr;
        }
    };

    struct Wait {
        enum class Kind { None, Frame, Scaled, Real, Until, Child, Operation };
        Kind kind = Kind::None;
        double until = 0;
        std::function<bool()> predicate;
        OwnedHandle child;  // a nested routine we are waiting for
        std::shared_ptr<AsyncOperation> operation;
    };

    struct promise_type {
        Wait wait;
        bool started = false;
        // A routine that is an operation of an object (a component's own sequence) lives
        // no longer than that object: awaited from another component's routine, it ends
        // the awaiting one too rather than run on in a destroyed object.
        std::weak_ptr<const int> ownerLife;
        bool owned = false;

        promise_type() = default;
        template <class Self, class... Args>
        requires std::is_base_of_v<Object, std::remove_cvref_t<Self>>
        explicit promise_type(Self& self, Args&&...)
            : ownerLife(static_cast<const Object&>(self).lifeToken()), owned(true) {}
        bool ownerGone() const { return owned && ownerLife.expired(); }

        Routine get_return_object() {
            return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

    // Runs the routine until its first wait (used when it is started or awaited).
    static void resumeOnce(Handle h);
    // Advances the routine if what it waits for is over; returns true once it has ended
    // (finished, or abandoned because the object it belongs to, or the one whose routine it
    // awaits, is gone).
    static bool step(Handle h);
    enum class Progress { Waiting, Finished, Abandoned };
    static Progress advance(Handle h);

    // `co_await otherRoutine();` runs the nested routine to its end before going on.
    bool await_ready() const noexcept { return done(); }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

  private:
    Handle handle_ = nullptr;
};

// A routine's identity for stopRoutine; empty handles compare unequal to every routine.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Awaitables. Each sets the awaiting routine's wait and suspends it.
struct WaitAwaiter {
    Routine::Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

WaitAwaiter seconds(float s);      // scaled game time
WaitAwaiter realSeconds(float s);  // real time, whatever the time scale
WaitAwaiter nextFrame();
WaitAwaiter until(std::function<bool()> predicate);
WaitAwaiter waitFor(std::shared_ptr<AsyncOperation> operation);

// Something that finishes on a later frame (a background scene load, a web request).
class AsyncOperation {
  public:
    virtual ~AsyncOperation() = default;
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.f : progress_; }
    void complete() { done_ = true; }
    void setProgress(float p) { progress_ = p; }

    // `co_await op;` on a shared operation.
    friend WaitAwaiter operator co_await(const std::shared_ptr<AsyncOperation>& op) {
        return waitFor(op);
    }

  private:
    bool done_ = false;
    float progress_ = 0;
};

}  // namespace tricklet
