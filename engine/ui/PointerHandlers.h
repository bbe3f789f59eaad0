#pragma once
#include "engine/core/Math.h"

namespace tricklet {

class GameObject;

// One finger (or the left mouse button). Positions are in canvas units (the 1080x1920
// canvas, origin at its centre, y up) and in world units.
struct PointerEvent {
    int pointerId = 0;
    Vec2 canvas;  // where the finger is now
    Vec2 world;
    Vec2 delta;        // canvas units moved since the previous event
    Vec2 pressCanvas;  // where it went down
};

// Implemented by components that want pointer events. The event system delivers each kind
// to the nearest object, from the one under the finger up through its ancestors, that has
// a component implementing it.
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void onPointerDown(const PointerEvent& e) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void onPointerUp(const PointerEvent& e) = 0;
};
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void onPointerClick(const PointerEvent& e) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void onBeginDrag(const PointerEvent& e) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void onDrag(const PointerEvent& e) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void onEndDrag(const PointerEvent& e) = 0;
};
class IDropHandler {
  public:
    virtual ~IDropHandler() = default;
    virtual void onDrop(const PointerEvent& e) = 0;
};

}  // namespace tricklet
