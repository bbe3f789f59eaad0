/*
 * Anchors a panel to the safe area; awake() already does it once, so the panel fits before the
 * first update().
 */
#include "game/fx/SafeArea.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/data/Reflect.h"

namespace tricklet {

void SafeArea::reflect(Reflect<SafeArea>&) {}

void SafeArea::awake() {
    rectTransform_ = Ref<RectTransform>(&gameObject().rectTransform());
    ApplySafeArea();
}

Rect SafeArea::GetSafeArea() const {
    return Application::safeArea();
}

void SafeArea::ApplySafeArea() {
    if (!rectTransform_) return;
    const Rect area = GetSafeArea();
    const Vec2 screen = Application::screenSize();
    // Pixels become fractions of the screen: on a height of 2000, an area from y 100 with height
    // 1800 gives 0.05 and 0.95.
    rectTransform_->anchorMin = {area.x / screen.x, area.y / screen.y};
    rectTransform_->anchorMax = {(area.x + area.width) / screen.x,
                                 (area.y + area.height) / screen.y};
}

}  // namespace tricklet
