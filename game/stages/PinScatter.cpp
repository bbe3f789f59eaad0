/*
 * Throws bowling pins apart with one jump and one turn per pin, both started together and lasting
 * kSeconds. The first call sets scattered_, so later ones return at once, even if that first list
 * was empty.
 */
#include "game/stages/PinScatter.h"

#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tween.h"

namespace tricklet {

namespace {
constexpr float kHop = 70;
constexpr float kSeconds = 1;
constexpr float kDrop = 10;
constexpr float kLeastTumble = 45;
constexpr float kMostTumble = 120;
}  // namespace

float PinScatter::tumbleAngle() {
    const float magnitude = Random::range(kLeastTumble, kMostTumble);
    return Random::range(0, 2) == 0 ? -magnitude : magnitude;
}

void PinScatter::scatter(const std::vector<Ref<GameObject>>& pins, const Object& owner) {
    if (scattered_) return;
    scattered_ = true;
    for (const Ref<GameObject>& pin : pins) {
        if (!pin) continue;
        RectTransform& rect = pin->rectTransform();
        const Vec2 at = rect.anchoredPosition;
        // Doubling x sends each pin further out on its own side: one at (-30, 5) lands at (-60,
        // -5), and one at x = 0 comes down in its own column.
        Tween::localJump(rect, {2 * at.x, at.y - kDrop}, kHop, 1, kSeconds).setLink(owner);
        Tween::rotate(rect, tumbleAngle(), kSeconds, RotateMode::Shortest).setLink(owner);
    }
}

}  // namespace tricklet
