/*
 * Turns object paths into canvas points and canvas points into pointer events. The path calls aim
 * first and send nothing when aiming fails. The point calls send one event and then run one frame,
 * so the game handles a press, a move and a lift in separate frames. One finger is tracked between
 * calls, which is how a held press is later lifted.
 */
#include "app/host/PlayDriver.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"

namespace tricklet {

void PlayDriver::loadScene(const std::string& name) {
    SceneManager::loadScene(name);
}

GameObject* PlayDriver::find(std::string_view path) const {
    return SceneManager::find(path, true);
}

bool PlayDriver::isActive(std::string_view path) const {
    GameObject* o = find(path);
    return o && o->activeInHierarchy();
}

std::optional<Vec2> PlayDriver::aimAt(std::string_view path) {
    GameObject* o = find(path);
    if (!o) {
        lastError_ = "no object at \"" + std::string(path) + "\"";
        return std::nullopt;
    }
    if (!o->activeInHierarchy()) {
        lastError_ = "\"" + std::string(path) + "\" is not on the screen (inactive)";
        return std::nullopt;
    }
    const Rect r = o->rectTransform().worldRect();
    return Camera::worldToCanvas(r.center());
}

void PlayDriver::pressAt(Vec2 canvas) {
    // A press while the finger is still down first lifts it where it was, in a frame of its own,
    // so no two downs follow each other without an up.
    if (fingerDown_) releaseAt(finger_);
    finger_ = canvas;
    fingerDown_ = true;
    engine_.eventSystem().pointerDown(engine_.eventSystem().canvasToScreen(canvas));
    frames(1);
}

void PlayDriver::moveTo(Vec2 canvas) {
    finger_ = canvas;
    engine_.eventSystem().pointerMove(engine_.eventSystem().canvasToScreen(canvas));
    frames(1);
}

void PlayDriver::releaseAt(Vec2 canvas) {
    finger_ = canvas;
    fingerDown_ = false;
    engine_.eventSystem().pointerUp(engine_.eventSystem().canvasToScreen(canvas));
    frames(1);
}

void PlayDriver::release() {
    if (fingerDown_) releaseAt(finger_);
}

void PlayDriver::tapAt(Vec2 canvas) {
    pressAt(canvas);
    releaseAt(canvas);
}

void PlayDriver::dragBetween(Vec2 from, Vec2 to, int steps) {
    pressAt(from);
    // Starts at 1 because the press already sits on `from`. With 8 steps the moves land at 1/8,
    // 2/8 and so on to 8/8, exactly `to`, before the lift.
    for (int i = 1; i <= steps; ++i) moveTo(lerp(from, to, static_cast<float>(i) / steps));
    releaseAt(to);
}

bool PlayDriver::tap(std::string_view path) {
    auto at = aimAt(path);
    if (!at) return false;
    tapAt(*at);
    return true;
}

bool PlayDriver::press(std::string_view path) {
    auto at = aimAt(path);
    if (!at) return false;
    pressAt(*at);
    return true;
}

bool PlayDriver::drag(std::string_view from, std::string_view to) {
    auto a = aimAt(from);
    if (!a) return false;
    // Both ends are aimed at before the finger goes down, so a missing target leaves nothing
    // pressed.
    auto b = aimAt(to);
    if (!b) return false;
    dragBetween(*a, *b);
    return true;
}

}  // namespace tricklet
