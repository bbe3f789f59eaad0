/*
 * Adds to the rotation by real time elapsed, 2 degrees a frame at 30 frames a second; fmod keeps
 * the angle small.
 */
#include "game/fx/UIRotator.h"

#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"

namespace tricklet {

void UIRotator::reflect(Reflect<UIRotator>&) {}

void UIRotator::update() {
    RectTransform& rect = rectTransform();
    const float steps = Time::unscaledDeltaTime() * 60.f;
    rect.rotation = std::fmod(rect.rotation + kDegreesPerStep * steps, 360.f);
}

}  // namespace tricklet
