/*
 * Turns the share of a tween's time that has passed into the share of the way travelled, and finds
 * a curve by its content name. The power curves share small ease-in functions: an ease-out is the
 * same function run backwards from the end through `u`, and `inOut` joins the two halves. An
 * unknown name gives no curve rather than a default.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace tricklet {

namespace {
constexpr float kPi = 3.14159265358979f;
// Sets how far the Back curves overshoot: InBack at 0.5 gives 0.25 * (1.35079 - 1.70158), about
// -0.088, so results can leave the range 0 to 1.
constexpr float kBack = 1.70158f;
// The halves meet at 0.5. With `quad`, 0.25 gives 0.25 / 2 = 0.125 and 0.75 gives 1 - 0.125 =
// 0.875.
float inOut(float t, float (*in)(float)) {
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}
float quad(float t) {
    return t * t;
}
float cubic(float t) {
    return t * t * t;
}
float quart(float t) {
    return t * t * t * t;
}
}  // namespace

float evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.f, 1.f);
    const float u = 1 - t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return quad(t);
        case Ease::OutQuad:
            return 1 - quad(u);
        case Ease::InOutQuad:
            return inOut(t, quad);
        case Ease::InCubic:
            return cubic(t);
        case Ease::OutCubic:
            return 1 - cubic(u);
        case Ease::InOutCubic:
            return inOut(t, cubic);
        case Ease::InQuart:
            return quart(t);
        case Ease::OutQuart:
            return 1 - quart(u);
        case Ease::InOutQuart:
            return inOut(t, quart);
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InBack:
            return t * t * ((kBack + 1) * t - kBack);
        case Ease::OutBack:
            return 1 + u * u * (-(kBack + 1) * u + kBack);
    }
    return t;
}

std::optional<Ease> easeFromName(std::string_view name) {
    static constexpr std::pair<std::string_view, Ease> kNames[] = {
        {"linear", Ease::Linear},         {"inQuad", Ease::InQuad},   {"outQuad", Ease::OutQuad},
        {"inOutQuad", Ease::InOutQuad},   {"inCubic", Ease::InCubic}, {"outCubic", Ease::OutCubic},
        {"inOutCubic", Ease::InOutCubic}, {"inQuart", Ease::InQuart}, {"outQuart", Ease::OutQuart},
        {"inOutQuart", Ease::InOutQuart}, {"inSine", Ease::InSine},   {"outSine", Ease::OutSine},
        {"inOutSine", Ease::InOutSine},   {"inBack", Ease::InBack},   {"outBack", Ease::OutBack},
    };
    // The match is exact, case included.
    for (auto& [n, e] : kNames)
        if (n == name) return e;
    return std::nullopt;
}

}  // namespace tricklet
