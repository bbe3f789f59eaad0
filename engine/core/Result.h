#pragma once
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace tricklet {

// Why a step could not be done, on its way into a Result: `return fail("the file is
// read-only");`.
template <class E>
struct Failure {
    E error;
};

template <class E>
Failure<std::decay_t<E>> fail(E&& error) {
    return {std::forward<E>(error)};
}

// What a step that can fail hands back: its value, or why there is none (by default a
// message for the log). Results come back this way rather than through out-parameters,
// so a caller cannot read a value that was never made, nor forget to look:
//
//   Result<Settings> settings = Settings::load(files);
//   if (!settings) return report(settings.error());
//   use(settings.value());
//
// value() of a failed result and error() of a good one are mistakes; error() of a good
// one is empty all the same, so a message built either way never reads garbage.
template <class T, class E = std::string>
class [[nodiscard]] Result {
  public:
    Result(T value) : held_(std::in_place_index<0>, std::move(value)) {}
    template <class F>
    requires std::is_constructible_v<E, F&&> Result(Failure<F> failure)
        : held_(std::in_place_index<1>, std::move(failure.error)) {}

    bool ok() const { return held_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(held_); }
    const T& value() const& { return std::get<0>(held_); }
    T&& value() && { return std::get<0>(std::move(held_)); }

    const E& error() const {
        static const E none{};
        return ok() ? none : std::get<1>(held_);
    }

  private:
    std::variant<T, E> held_;
};

// A step that makes nothing but can fail: `return {};` when it went well.
template <class E>
class [[nodiscard]] Result<void, E> {
  public:
    Result() = default;
    template <class F>
    requires std::is_constructible_v<E, F&&> Result(Failure<F> failure)
        : error_(std::in_place, std::move(failure.error)) {}

    bool ok() const { return !error_; }
    explicit operator bool() const { return ok(); }

    const E& error() const {
        static const E none{};
        return error_ ? *error_ : none;
    }

  private:
    std::optional<E> error_;
};

using Status = Result<void>;

}  // namespace tricklet
