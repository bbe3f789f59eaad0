/*
 * Converts points between screen pixels, world units and the 0 to 1 view range, with canvas units
 * as the step in between. Screen conversions ask the current engine's event system, which holds
 * the viewport; view conversions need only the canvas size.
 */
#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphics.h"

namespace tricklet {

Vec2 Camera::screenToWorldPoint(Vec2 screen) {
    Vec2 canvas;
    // The returned inside flag is dropped, so a point on the letterbox bars gives a world point
    // beyond the canvas edge.
    Engine::current().eventSystem().screenToCanvas(screen, canvas);
    return canvasToWorld(canvas);
}

Vec2 Camera::worldToScreenPoint(Vec2 world) {
    return Engine::current().eventSystem().canvasToScreen(worldToCanvas(world));
}

Vec2 Camera::viewportToWorldPoint(Vec2 view) {
    // The camera shows exactly the canvas (the window letterboxes it).
    return canvasToWorld({(view.x - 0.5f) * Canvas::kWidth, (view.y - 0.5f) * Canvas::kHeight});
}

Vec2 Camera::worldToViewportPoint(Vec2 world) {
    // World (2.8125, 5) is canvas (540, 960), which gives (1, 1).
    const Vec2 c = worldToCanvas(world);
    return {c.x / Canvas::kWidth + 0.5f, c.y / Canvas::kHeight + 0.5f};
}

}  // namespace tricklet
