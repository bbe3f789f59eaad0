/*
 * Drives routines by polling. An awaiter leaves a Wait in the promise of the routine that awaits,
 * and a later advance tests it and resumes the coroutine once it is over. A nested routine's frame
 * hangs in its parent's Wait, so advancing the outermost routine works down the chain, and the
 * innermost result comes back up through it.
 */
#include "engine/routine/Routine.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace tricklet {

void Routine::promise_type::unhandled_exception() {
    // Game code raises no exceptions; one escaping a routine is a programming error.
    Debug::logError("exception escaped a routine");
    std::terminate();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// The empty wait is set before resuming, because the body may store its next wait during the
// resume; clearing afterwards would lose it.
void Routine::resumeOnce(Handle h) {
    h.promise().started = true;
    h.promise().wait = Wait{};
    h.resume();
}

// Takes the child's frame over from the awaited Routine and runs it to its first wait within the
// parent's co_await. await_ready has already let empty and finished routines pass, so the handle
// is not null here.
bool Routine::await_suspend(Handle parent) {
    Handle child = release();
    resumeOnce(child);
    if (child.done()) {
        child.destroy();
        return false;  // finished at once: the parent goes straight on
    }
    parent.promise().wait = Wait{};
    parent.promise().wait.kind = Wait::Kind::Child;
    parent.promise().wait.child.h = child;
    return true;
}

namespace {
using Progress = Routine::Progress;

Progress waitProgress(Routine::Wait& w) {
    using K = Routine::Wait::Kind;
    const auto over = [](bool done) { return done ? Progress::Finished : Progress::Waiting; };
    switch (w.kind) {
        case K::None:
        case K::Frame:
            return Progress::Finished;
        case K::Scaled:
            return over(Time::time() >= w.until - 1e-9);
        case K::Real:
            return over(Time::unscaledTime() >= w.until - 1e-9);
        case K::Until:
            return over(!w.predicate || w.predicate());
        case K::Operation:
            return over(!w.operation || w.operation->isDone());
        case K::Child: {
            auto child = Routine::Handle::from_address(w.child.h.address());
            const Progress p = Routine::advance(child);
            // Destroys the ended child's frame. Finished lets the parent resume in this same step;
            // Abandoned ends the parent too.
            if (p != Progress::Waiting) w.child.reset();
            return p;
        }
    }
    return Progress::Finished;
}
}  // namespace

Routine::Progress Routine::advance(Handle h) {
    if (h.done()) return Progress::Finished;
    // Tested before this step resumes anything, so the body does not run on in a destroyed object.
    if (h.promise().ownerGone()) return Progress::Abandoned;
    if (!h.promise().started) {
        resumeOnce(h);
        return h.done() ? Progress::Finished : Progress::Waiting;
    }
    const Progress wait = waitProgress(h.promise().wait);
    if (wait != Progress::Finished) return wait;
    h.promise().wait = Wait{};
    h.resume();
    return h.done() ? Progress::Finished : Progress::Waiting;
}

bool Routine::step(Handle h) {
    return advance(h) != Progress::Waiting;
}

WaitAwaiter seconds(float s) {
    Routine::Wait w;
    w.kind = Routine::Wait::Kind::Scaled;
    // Counted from this call, not from the co_await: called at time 10, seconds(0.5f) is over at
    // 10.5.
    w.until = Time::time() + s;
    return {std::move(w)};
}

WaitAwaiter realSeconds(float s) {
    Routine::Wait w;
    w.kind = Routine::Wait::Kind::Real;
    w.until = Time::unscaledTime() + s;
    return {std::move(w)};
}

WaitAwaiter nextFrame() {
    Routine::Wait w;
    w.kind = Routine::Wait::Kind::Frame;
    return {std::move(w)};
}

WaitAwaiter until(std::function<bool()> predicate) {
    Routine::Wait w;
    w.kind = Routine::Wait::Kind::Until;
    w.predicate = std::move(predicate);
    return {std::move(w)};
}

WaitAwaiter waitFor(std::shared_ptr<AsyncOperation> operation) {
    Routine::Wait w;
    w.kind = Routine::Wait::Kind::Operation;
    w.operation = std::move(operation);
    return {std::move(w)};
}

}  // namespace tricklet
