/*
 * Works out a rectangle's size, place and world map from its anchors and its ancestors. Nothing is
 * cached, so a changed field shows in the next call. rect() and localPosition() start from the
 * parent's rect(), which asks its own parent in turn up to the root; localToWorld() chains the
 * local maps along the same path, and the position, corner and hit queries build on it.
 */
#include "engine/core/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

namespace tricklet {

void RectTransform::reflect(Reflect<RectTransform>& r) {
    r.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta)
        .field("rotation", &RectTransform::rotation)
        .field("localScale", &RectTransform::localScale);
}

Rect RectTransform::parentRect() const {
    if (GameObject* p = gameObject().parent()) return p->rectTransform().rect();
    // A root gets an empty rectangle, so its anchors add nothing and its size is sizeDelta alone.
    return {};
}

Rect RectTransform::rect() const {
    const Rect pr = parentRect();
    // The anchors' share of the parent plus sizeDelta: anchors 0 to 1 in a parent 200 wide with
    // sizeDelta.x -20 give a width of 180.
    const Vec2 size{(anchorMax.x - anchorMin.x) * pr.width + sizeDelta.x,
                    (anchorMax.y - anchorMin.y) * pr.height + sizeDelta.y};
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// Solves rect()'s size formula for sizeDelta and leaves the anchors alone, so the size holds only
// until the parent's changes, if the anchors are apart.
void RectTransform::setSize(Vec2 size) {
    const Rect pr = parentRect();
    sizeDelta = {size.x - (anchorMax.x - anchorMin.x) * pr.width,
                 size.y - (anchorMax.y - anchorMin.y) * pr.height};
}

Vec2 RectTransform::localPosition() const {
    const Rect pr = parentRect();
    const Vec2 amin{pr.x + anchorMin.x * pr.width, pr.y + anchorMin.y * pr.height};
    const Vec2 amax{pr.x + anchorMax.x * pr.width, pr.y + anchorMax.y * pr.height};
    return Vec2{lerp(amin.x, amax.x, pivot.x), lerp(amin.y, amax.y, pivot.y)} + anchoredPosition;
}

void RectTransform::setLocalPosition(Vec2 p) {
    // Shifting by the difference cancels the anchor reference point, so it need not be worked out
    // here.
    anchoredPosition += p - localPosition();
}

Affine2 RectTransform::localToParent() const {
    return Affine2::trs(localPosition(), rotation, localScale);
}

Affine2 RectTransform::localToWorld() const {
    Affine2 m = localToParent();
    // Each ancestor's map goes on the left so that it acts after those below it.
    for (GameObject* p = gameObject().parent(); p; p = p->parent())
        m = p->rectTransform().localToParent() * m;
    return m;
}

Vec2 RectTransform::position() const {
    return localToWorld().apply({0, 0});
}

void RectTransform::setPosition(Vec2 world) {
    GameObject* p = gameObject().parent();
    const Vec2 local = p ? p->rectTransform().localToWorld().inverse().apply(world) : world;
    setLocalPosition(local);
}

float RectTransform::worldRotation() const {
    // Summing the fields keeps full turns and ignores mirroring scales, which angles read back
    // from the matrix would not.
    float r = rotation;
    for (GameObject* p = gameObject().parent(); p; p = p->parent())
        r += p->rectTransform().rotation;
    return r;
}

void RectTransform::worldCorners(Vec2 out[4]) const {
    const Rect r = rect();
    const Affine2 m = localToWorld();
    out[0] = m.apply({r.x, r.y});
    out[1] = m.apply({r.x, r.y + r.height});
    out[2] = m.apply({r.x + r.width, r.y + r.height});
    out[3] = m.apply({r.x + r.width, r.y});
}

Rect RectTransform::worldRect() const {
    Vec2 c[4];
    worldCorners(c);
    // Under rotation any corner can be the extreme one, so all four are compared.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::containsWorldPoint(Vec2 world) const {
    // Testing in local space follows the turned rectangle itself, not its wider worldRect().
    const Vec2 local = localToWorld().inverse().apply(world);
    return rect().contains(local);
}

}  // namespace tricklet
