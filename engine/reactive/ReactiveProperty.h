#pragma once
#include "engine/reactive/Subject.h"

namespace tricklet {

// A value that notifies when it changes; a new subscriber hears the current value at once.
template <class T>
class ReactiveProperty {
  public:
    ReactiveProperty() = default;
    explicit ReactiveProperty(T initial) : value_(std::move(initial)) {}

    const T& value() const { return value_; }
    void setValue(T v) {
        if (v == value_) return;
        value_ = std::move(v);
        changed_.onNext(value_);
    }
    ReactiveProperty& operator=(T v) {
        setValue(std::move(v));
        return *this;
    }
    operator const T&() const { return value_; }

    Subscription subscribe(const Object& owner, std::function<void(T)> fn) const {
        fn(value_);
        return changed_.stream().subscribe(owner, std::move(fn));
    }
    Subscription subscribe(std::function<void(T)> fn) const {
        fn(value_);
        return changed_.stream().subscribe(std::move(fn));
    }
    // Only the changes, without the current value.
    Stream<T> changes() const { return changed_.stream(); }

  private:
    T value_{};
    Subject<T> changed_;
};

}  // namespace tricklet
