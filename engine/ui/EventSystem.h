#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiTree.h"

namespace tricklet {

class GameObject;

// Turns one pointer (a finger or the left mouse button) into press, tap, drag start, drag,
// drag end and drop. Platform input arrives in screen pixels and is queued; the engine
// dispatches it once per frame, after `start` and before `update`.
class EventSystem {
  public:
    // How far (in canvas units) a finger must travel before a press becomes a drag.
    float dragThreshold = 16;

    void pointerDown(Vec2 screen, int pointerId = 0);
    void pointerMove(Vec2 screen, int pointerId = 0);
    void pointerUp(Vec2 screen, int pointerId = 0);

    // Where the canvas is shown on the screen, in pixels (the letterbox viewport). Until a
    // backend sets it, screen pixels are canvas pixels: 1080x1920 with y growing downwards.
    void setViewport(Rect viewportPixels);
    Rect viewport() const { return viewport_; }
    // Screen pixels (y down) to canvas units (origin at the centre, y up); false when the
    // point lies on the letterbox bars.
    bool screenToCanvas(Vec2 screen, Vec2& canvas) const;
    Vec2 canvasToScreen(Vec2 canvas) const;

    // The topmost object under a canvas point whose graphic catches touches, or null.
    GameObject* raycast(Vec2 canvas);
    bool isDragging() const { return dragging_; }

    void dispatch();

  private:
    enum class Kind { Down, Move, Up };
    struct Input {
        Kind kind;
        Vec2 screen;
        int pointerId;
    };
    void handle(const Input& in);
    void down(Vec2 canvas);
    void move(Vec2 canvas);
    void up(Vec2 canvas);
    PointerEvent event(Vec2 canvas) const;

    std::vector<Input> queue_;
    std::vector<UiEntry> ui_;
    Rect viewport_{0, 0, 1080, 1920};
    int activePointer_ = -1;
    bool pressedInside_ = false;
    Vec2 pressCanvas_, lastCanvas_;
    Ref<GameObject> pressTarget_, clickTarget_, dragTarget_;
    bool dragging_ = false;
};

// The main camera: orthographic, size 5, looking at the centre of the canvas.
class Camera {
  public:
    static constexpr float orthographicSize = 5;
    static Vec2 screenToWorldPoint(Vec2 screen);
    static Vec2 worldToScreenPoint(Vec2 world);
    // View coordinates run from (0, 0) at the lower-left corner of what the camera shows to
    // (1, 1) at the upper-right; world units as everywhere else.
    static Vec2 viewportToWorldPoint(Vec2 view);
    static Vec2 worldToViewportPoint(Vec2 world);
    static Vec2 canvasToWorld(Vec2 canvas);
    static Vec2 worldToCanvas(Vec2 world);
};

}  // namespace tricklet
