/*
 * Queues raw pointer input and, once dispatched, turns it into handler calls on UI objects. A
 * press converts the screen point to canvas units, raycasts it and fixes the press, click and drag
 * targets for the whole gesture; moves and the lift then work on those targets. Only one pointer
 * is followed at a time. Targets are held as weak references and looked at again before use, since
 * a handler may destroy or hide objects at any step.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace tricklet {
namespace {

// The nearest object, from `from` upwards, with an enabled component implementing I.
template <class I>
GameObject* handlerObject(GameObject* from) {
    // The search starts with `from` itself, and a null `from` gives null.
    for (GameObject* o = from; o; o = o->parent())
        for (auto& c : o->components())
            if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return o;
    return nullptr;
}

// Calls every enabled handler of kind I on `o`; a handler may destroy or hide things.
template <class I, class F>
void execute(GameObject* o, F&& f) {
    if (!o || !o->activeInHierarchy() || o->isDestroying()) return;
    std::vector<Ref<Component>> targets;
    for (auto& c : o->components())
        if (dynamic_cast<I*>(c.get())) targets.emplace_back(c.get());
    // Each reference is resolved and its enabled state read just before the call, so a component
    // that an earlier handler destroyed or disabled is skipped.
    for (auto& t : targets)
        if (Component* c = t.get(); c && c->isActiveAndEnabled()) f(*dynamic_cast<I*>(c));
}

}  // namespace

void EventSystem::pointerDown(Vec2 screen, int id) {
    queue_.push_back({Kind::Down, screen, id});
}
void EventSystem::pointerMove(Vec2 screen, int id) {
    queue_.push_back({Kind::Move, screen, id});
}
void EventSystem::pointerUp(Vec2 screen, int id) {
    queue_.push_back({Kind::Up, screen, id});
}

void EventSystem::setViewport(Rect v) {
    // An empty viewport is ignored because screenToCanvas() divides by its width and height.
    if (v.width > 0 && v.height > 0) viewport_ = v;
}

bool EventSystem::screenToCanvas(Vec2 screen, Vec2& canvas) const {
    // With the default viewport, pixel (810, 480) gives u = 0.75 and v = 0.25, so canvas (270,
    // 480). The canvas point is written for points outside too, which lets a drag go on past the
    // edge.
    const float u = (screen.x - viewport_.x) / viewport_.width;
    const float v = (screen.y - viewport_.y) / viewport_.height;
    canvas = {u * Canvas::kWidth - Canvas::kWidth / 2, Canvas::kHeight / 2 - v * Canvas::kHeight};
    return u >= 0 && u <= 1 && v >= 0 && v <= 1;
}

Vec2 EventSystem::canvasToScreen(Vec2 c) const {
    const float u = (c.x + Canvas::kWidth / 2) / Canvas::kWidth;
    const float v = (Canvas::kHeight / 2 - c.y) / Canvas::kHeight;
    return {viewport_.x + u * viewport_.width, viewport_.y + v * viewport_.height};
}

GameObject* EventSystem::raycast(Vec2 canvas) {
    collectUi(ui_);
    const Vec2 world = Camera::canvasToWorld(canvas);
    // The list runs back to front, so walking it in reverse finds the frontmost graphic first. One
    // that does not catch touches is passed over and those behind it still get their chance.
    for (auto it = ui_.rbegin(); it != ui_.rend(); ++it) {
        if (!it->blocksRaycasts || !it->graphic->raycastTarget) continue;
        if (it->graphic->rectTransform().containsWorldPoint(world))
            return &it->graphic->gameObject();
    }
    return nullptr;
}

void EventSystem::dispatch() {
    // Handlers may queue more input (a script pressing for the player): take a snapshot.
    auto queue = std::move(queue_);
    // A moved-from vector has no promised contents, so it is emptied explicitly before handlers
    // can queue more.
    queue_.clear();
    for (auto& in : queue) handle(in);
}

void EventSystem::handle(const Input& in) {
    Vec2 canvas;
    const bool inside = screenToCanvas(in.screen, canvas);
    switch (in.kind) {
        case Kind::Down:
            // One finger at a time: a second finger is ignored until the first lifts.
            if (activePointer_ >= 0) return;
            // A press on the bars claims the pointer as well, so other fingers stay ignored until
            // that one lifts.
            activePointer_ = in.pointerId;
            pressedInside_ = inside;
            if (!inside) return;  // a press on the letterbox bars reaches nothing
            down(canvas);
            break;
        case Kind::Move:
            // Only the place of the press counts here: a finger that went down inside is still
            // followed after it leaves the canvas.
            if (in.pointerId != activePointer_ || !pressedInside_) return;
            move(canvas);
            break;
        case Kind::Up:
            if (in.pointerId != activePointer_) return;
            activePointer_ = -1;
            if (!pressedInside_) return;
            up(canvas);
            break;
    }
}

PointerEvent EventSystem::event(Vec2 canvas) const {
    PointerEvent e;
    e.pointerId = activePointer_ < 0 ? 0 : activePointer_;
    e.canvas = canvas;
    e.world = Camera::canvasToWorld(canvas);
    e.delta = canvas - lastCanvas_;
    e.pressCanvas = pressCanvas_;
    return e;
}

void EventSystem::down(Vec2 canvas) {
    pressCanvas_ = lastCanvas_ = canvas;
    dragging_ = false;
    GameObject* hit = raycast(canvas);
    // The three targets can be different objects. With a button inside a draggable list, press and
    // click find the button while drag finds the list.
    pressTarget_ = handlerObject<IPointerDownHandler>(hit);
    clickTarget_ = handlerObject<IPointerClickHandler>(hit);
    GameObject* drag = handlerObject<IDragHandler>(hit);
    // An object that handles dragging is preferred over a nearer one that only handles the start
    // of a drag.
    dragTarget_ = drag ? drag : handlerObject<IBeginDragHandler>(hit);
    const PointerEvent e = event(canvas);
    execute<IPointerDownHandler>(pressTarget_.get(),
                                 [&](IPointerDownHandler& h) { h.onPointerDown(e); });
}

void EventSystem::move(Vec2 canvas) {
    // Built before lastCanvas_ changes, because the event's delta is measured from it.
    const PointerEvent e = event(canvas);
    lastCanvas_ = canvas;
    if (!dragging_) {
        // The distance is taken from the press point, so slow steps add up: at a threshold of 16,
        // a move of 10 and then 6 more the same way starts the drag.
        if (!dragTarget_ || (canvas - pressCanvas_).length() < dragThreshold) return;
        dragging_ = true;
        execute<IBeginDragHandler>(dragTarget_.get(),
                                   [&](IBeginDragHandler& h) { h.onBeginDrag(e); });
    }
    execute<IDragHandler>(dragTarget_.get(), [&](IDragHandler& h) { h.onDrag(e); });
}

void EventSystem::up(Vec2 canvas) {
    // A lift at a new point counts as a move first, so it can still start a drag or deliver the
    // last onDrag.
    if (canvas != lastCanvas_) move(canvas);
    const PointerEvent e = event(canvas);
    GameObject* hit = raycast(canvas);
    execute<IPointerUpHandler>(pressTarget_.get(), [&](IPointerUpHandler& h) { h.onPointerUp(e); });
    if (dragging_) {
        // The drop reaches the object under the finger before the dragged object hears the end.
        execute<IDropHandler>(handlerObject<IDropHandler>(hit),
                              [&](IDropHandler& h) { h.onDrop(e); });
        execute<IEndDragHandler>(dragTarget_.get(), [&](IEndDragHandler& h) { h.onEndDrag(e); });
    } else if (clickTarget_ && handlerObject<IPointerClickHandler>(hit) == clickTarget_.get()) {
        // Reached only when no drag began and the lift finds the same click object as the press.
        // Without a drag target the finger may wander and return, and it still clicks.
        execute<IPointerClickHandler>(clickTarget_.get(),
                                      [&](IPointerClickHandler& h) { h.onPointerClick(e); });
    }
    dragging_ = false;
    pressTarget_.reset();
    clickTarget_.reset();
    dragTarget_.reset();
}

// ---- Camera ----------------------------------------------------------------------------

Vec2 Camera::canvasToWorld(Vec2 c) {
    // The top edge of the canvas, y = 960, is world y = 5.
    return c / Canvas::kUnitsPerWorldUnit;
}
Vec2 Camera::worldToCanvas(Vec2 w) {
    return w * Canvas::kUnitsPerWorldUnit;
}

}  // namespace tricklet
