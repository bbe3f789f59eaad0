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

void Routine::resumeOnce(Handle h) {
    h.promise().started = true;
    h.promise().wait = Wait{};
    h.resume();
}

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
bool waitIsOver(Routine::Wait& w) {
    using K = Routine::Wait::Kind;
    switch (w.kind) {
        case K::None:
        case K::Frame:
            return true;
        case K::Scaled:
            return Time::time() >= w.until - 1e-9;
        case K::Real:
            return Time::unscaledTime() >= w.until - 1e-9;
        case K::Until:
            return !w.predicate || w.predicate();
        case K::Operation:
            return !w.operation || w.operation->isDone();
        case K::Child: {
            auto child = Routine::Handle::from_address(w.child.h.address());
            if (!Routine::step(child)) return false;
            w.child.reset();
            return true;
        }
    }
    return true;
}
}  // namespace

bool Routine::step(Handle h) {
    if (h.done()) return true;
    if (!h.promise().started) {
        resumeOnce(h);
        return h.done();
    }
    if (!waitIsOver(h.promise().wait)) return false;
    h.promise().wait = Wait{};
    h.resume();
    return h.done();
}

WaitAwaiter seconds(float s) {
    Routine::Wait w;
    w.kind = Routine::Wait::Kind::Scaled;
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
