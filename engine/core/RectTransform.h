#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/ReflectFwd.h"

namespace tricklet {

// Every GameObject's rectangle. Positions are in the parent's units (canvas units below a
// canvas); the rectangle's pivot sits at `localPosition`, which is the anchor reference
// point plus `anchoredPosition`.
class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    float rotation = 0;  // degrees, counter-clockwise, about the pivot
    Vec2 localScale{1, 1};

    static void reflect(Reflect<RectTransform>& r);

    // The rectangle in its own space, the pivot at the origin.
    Rect rect() const;
    Vec2 size() const { return rect().size(); }
    void setSize(Vec2 size);

    Vec2 localPosition() const;
    void setLocalPosition(Vec2 p);
    Affine2 localToParent() const;
    Affine2 localToWorld() const;
    // The pivot's world position.
    Vec2 position() const;
    void setPosition(Vec2 world);
    // Degrees of rotation relative to the world (the sum over the ancestors).
    float worldRotation() const;
    // The four corners in world space (lower-left, upper-left, upper-right, lower-right).
    void worldCorners(Vec2 out[4]) const;
    // The world-space bounding box of the rectangle.
    Rect worldRect() const;
    bool containsWorldPoint(Vec2 world) const;

  private:
    Rect parentRect() const;
};

}  // namespace tricklet
