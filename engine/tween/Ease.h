#pragma once
#include <optional>
#include <string_view>

namespace tricklet {

// Easing curves: each maps the share of a tween's duration that has passed (0 to 1) to the
// share of the way travelled.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
};

// The easing a tween gets when nothing else is asked for: a quick start that settles
// softly (OutQuad). Shakes are the exception: they run linearly, so every wobble gets its
// share of the time.
constexpr Ease kDefaultEase = Ease::OutQuad;

float evaluate(Ease ease, float t);
// "linear", "inQuad", "outCubic", ... (as content writes them).
std::optional<Ease> easeFromName(std::string_view name);

}  // namespace tricklet
