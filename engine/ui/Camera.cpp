#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"

namespace tricklet {

Vec2 Camera::screenToWorldPoint(Vec2 screen) {
    Vec2 canvas;
    Engine::current().eventSystem().screenToCanvas(screen, canvas);
    return canvasToWorld(canvas);
}

Vec2 Camera::worldToScreenPoint(Vec2 world) {
    return Engine::current().eventSystem().canvasToScreen(worldToCanvas(world));
}

}  // namespace tricklet
