#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace tricklet {

namespace detail {
template <class... Args>
struct StreamState {
    struct Slot {
        std::function<void(Args...)> fn;
        std::weak_ptr<const int> owner;
        bool hasOwner = false;
        bool disposed = false;
    };
    std::vector<std::shared_ptr<Slot>> slots;
    int emitting = 0;
    bool dirty = false;

    void prune() {
        if (emitting || !dirty) return;
        std::erase_if(slots, [](const std::shared_ptr<Slot>& s) {
            return s->disposed || (s->hasOwner && s->owner.expired());
        });
        dirty = false;
    }
};

struct SubscriptionSlot {
    virtual ~SubscriptionSlot() = default;
    virtual void dispose() = 0;
    virtual bool active() const = 0;
};
}  // namespace detail

// A handle on one subscription. Disposing it early stops further deliveries; dropping the
// handle does not (subscriptions live as long as their owner and their stream).
class Subscription {
  public:
    Subscription() = default;
    explicit Subscription(std::function<void()> dispose, std::function<bool()> active)
        : dispose_(std::move(dispose)), active_(std::move(active)) {}
    void dispose() {
        if (dispose_) dispose_();
    }
    bool active() const { return active_ && active_(); }

  private:
    std::function<void()> dispose_;
    std::function<bool()> active_;
};

template <class... Args>
class Subject;

// The read-only view of a Subject that components expose (`Stream<> OnClick()`).
// Emission is synchronous, in subscription order. A handler subscribed during an emission
// first hears the next one; one disposed during an emission is not called again.
template <class... Args>
class Stream {
  public:
    using Handler = std::function<void(Args...)>;
    using Filter = std::function<bool(const std::decay_t<Args>&...)>;

    Stream() = default;

    // The subscription ends with `owner` (a component, a game object).
    Subscription subscribe(const Object& owner, Handler fn) const {
        return add(std::move(fn), owner.lifeToken(), true);
    }
    // A subscription that lives as long as the stream.
    Subscription subscribe(Handler fn) const { return add(std::move(fn), {}, false); }

    // Only the values for which `pred` is true pass.
    Stream where(Filter pred) const {
        Stream s = *this;
        s.filters_.push_back(std::move(pred));
        return s;
    }

  private:
    friend class Subject<Args...>;
    using State = detail::StreamState<Args...>;
    explicit Stream(std::shared_ptr<State> state) : state_(std::move(state)) {}

    Subscription add(Handler fn, std::weak_ptr<const int> owner, bool hasOwner) const {
        if (!state_) return {};
        auto slot = std::make_shared<typename State::Slot>();
        if (filters_.empty()) {
            slot->fn = std::move(fn);
        } else {
            slot->fn = [filters = filters_, fn = std::move(fn)](Args... a) {
                for (auto& f : filters)
                    if (!f(a...)) return;
                fn(a...);
            };
        }
        slot->owner = std::move(owner);
        slot->hasOwner = hasOwner;
        state_->prune();
        state_->slots.push_back(slot);
        std::weak_ptr<typename State::Slot> weakSlot = slot;
        std::weak_ptr<State> weakState = state_;
        return Subscription(
            [weakSlot, weakState] {
                if (auto s = weakSlot.lock()) {
                    s->disposed = true;
                    if (auto st = weakState.lock()) st->dirty = true;
                }
            },
            [weakSlot, weakState] {
                auto s = weakSlot.lock();
                return s && !weakState.expired() && !s->disposed &&
                       !(s->hasOwner && s->owner.expired());
            });
    }

    std::shared_ptr<State> state_;
    std::vector<Filter> filters_;
};

// The private, writable side. Components keep one per stream they expose.
template <class... Args>
class Subject {
  public:
    Subject() : state_(std::make_shared<State>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    void onNext(Args... args) {
        // Hold the state: a handler may destroy the subject's owner mid-emission.
        auto state = state_;
        const size_t n = state->slots.size();
        ++state->emitting;
        for (size_t i = 0; i < n && i < state->slots.size(); ++i) {
            auto slot = state->slots[i];  // a copy: the vector may grow during the call
            if (slot->disposed) continue;
            if (slot->hasOwner && slot->owner.expired()) {
                state->dirty = true;
                continue;
            }
            slot->fn(args...);
        }
        --state->emitting;
        state->prune();
    }

    Stream<Args...> stream() const { return Stream<Args...>(state_); }
    size_t subscriberCount() const {
        size_t n = 0;
        for (auto& s : state_->slots)
            if (!s->disposed && !(s->hasOwner && s->owner.expired())) ++n;
        return n;
    }

  private:
    using State = detail::StreamState<Args...>;
    std::shared_ptr<State> state_;
};

}  // namespace tricklet
