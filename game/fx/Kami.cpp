/*
 * Moves one paper piece from creation to removal. awake() draws its spin, drift, fall speed and
 * colour once; update() then applies them each frame, scaled to the real time elapsed, and
 * destroys the object once it is below the view's lower edge. Unscaled time keeps the paper at its
 * own pace when the game's time scale changes.
 */
#include "game/fx/Kami.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphics.h"

namespace tricklet {

void Kami::reflect(Reflect<Kami>& r) {
    r.field("x", &Kami::x)
        .field("y", &Kami::y)
        .field("z", &Kami::z)
        .field("rndX", &Kami::rndX)
        .field("rndY", &Kami::rndY)
        .field("destroyPos", &Kami::destroyPos);
}

// Index 6, like any other outside 0 to 5, gives the default, magenta.
Color Kami::paperColor(int index) {
    switch (index) {
        case 0:
            return {1, 0, 0, 1};
        case 1:
            return {0, 0, 1, 1};
        case 2:
            return {0, 1, 1, 1};
        case 3:
            return {0, 1, 0, 1};
        case 4:
            return {1, 0.92156863f, 0.015686275f, 1};
        case 5:
            return {1, 1, 1, 1};
        default:
            return {1, 0, 1, 1};
    }
}

// Turning about y narrows the width, hence degY comes first: baseScale 1.2, degX 0 and degY 60
// give width 0.6 and height 1.2.
Vec2 Kami::spinScale(float degX, float degY, float baseScale) {
    constexpr float kRad = 3.14159265358979f / 180.f;
    // The back of a piece looks like its front, so a turn past 90 degrees shows it again.
    return {baseScale * std::fabs(std::cos(degY * kRad)),
            baseScale * std::fabs(std::cos(degX * kRad))};
}

void Kami::awake() {
    rectTransform().localScale = {kScale, kScale};
    x = Random::range(-10, 10);
    y = Random::range(-10, 10);
    z = Random::range(-10, 10);
    rndX = Random::range(-0.07f, 0.08f);
    rndY = Random::range(0.1f, 0.2f);
    if (auto* image = gameObject().getComponent<Image>())
        image->color = paperColor(Random::range(0, 7));
    // Read once, so a camera that moves later does not shift the limit.
    destroyPos = Camera::viewportToWorldPoint({0, 0});
}

void Kami::update() {
    // At 30 frames a second this is 2, so a piece turns and falls twice as far per frame as at 60.
    const float steps = Time::unscaledDeltaTime() * 60.f;
    RectTransform& rect = rectTransform();
    angleX_ = std::fmod(angleX_ + static_cast<float>(x) * steps, 360.f);
    angleY_ = std::fmod(angleY_ + static_cast<float>(y) * steps, 360.f);
    rect.rotation = std::fmod(rect.rotation + static_cast<float>(z) * steps, 360.f);
    rect.localScale = spinScale(angleX_, angleY_, kScale);
    const Vec2 at = rect.position();
    rect.setPosition({at.x + rndX * steps, at.y - rndY * steps});
    if (rect.position().y < destroyPos.y) destroy(&gameObject());
}

}  // namespace tricklet
