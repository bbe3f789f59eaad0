/*
 * Flattens the UI tree into a list of rectangles in canvas units, y down from the top-left corner.
 * Each collected graphic has its world transform split into size, pivot, angle and flip, and is
 * dropped if it is transparent, empty or off the canvas. The list keeps the order in which the
 * tree was collected.
 */
#include "engine/render/DrawList.h"

#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/ui/UiTree.h"

namespace tricklet {
namespace {

DrawKind kindOf(const Graphic& g) {
    if (dynamic_cast<const Text*>(&g)) return DrawKind::Text;
    if (dynamic_cast<const RawImage*>(&g)) return DrawKind::RawImage;
    return DrawKind::Image;
}

// Tests the bounding box of the rotated corners, so a tilted item just outside a canvas corner may
// still pass. Merely touching an edge does not count.
bool onCanvas(const DrawItem& item) {
    Vec2 c[4];
    item.corners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x), x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y), y1 = std::max(y1, c[i].y);
    }
    return x1 > 0 && y1 > 0 && x0 < Canvas::kWidth && y0 < Canvas::kHeight;
}

}  // namespace

void DrawItem::corners(Vec2 out[4]) const {
    const float r = angle * 3.14159265358979f / 180.f;
    const float cs = std::cos(r), sn = std::sin(r);
    const Vec2 origin = topLeft + pivot;
    const Vec2 local[4] = {-pivot, Vec2{size.x, 0} - pivot, size - pivot, Vec2{0, size.y} - pivot};
    // Clockwise on a y-down screen is the usual rotation matrix applied to y-down points.
    for (int i = 0; i < 4; ++i)
        out[i] =
            origin + Vec2{local[i].x * cs - local[i].y * sn, local[i].x * sn + local[i].y * cs};
}

// On false, `out` may be only partly filled and must not be drawn.
bool placeGraphic(const Graphic& g, float groupAlpha, DrawItem& out) {
    out.graphic = &g;
    out.kind = kindOf(g);
    out.color = g.color;
    out.color.a *= groupAlpha;
    if (out.color.a <= 0.f) return false;
    if (out.kind == DrawKind::Text && out.text().text.empty()) return false;

    // The world transform, in canvas units: M = R(theta) * diag(sx, sy). A negative
    // determinant is a mirror, kept as a vertical flip with a positive height.
    const RectTransform& rt = g.rectTransform();
    const Affine2 m = rt.localToWorld();
    const float k = Canvas::kUnitsPerWorldUnit;
    const float sx = std::sqrt(m.a * m.a + m.b * m.b) * k;
    const float det = m.a * m.d - m.b * m.c;
    const float sy = std::sqrt(m.c * m.c + m.d * m.d) * k;
    if (sx <= 0 || sy <= 0) return false;
    const bool mirrored = det < 0;
    const Rect r = rt.rect();

    const Vec2 pivotWorld{m.tx * k, m.ty * k};
    // World origin is the canvas centre with y up, hence the half-size shift and the subtraction
    // for y.
    const Vec2 pivotCanvas{pivotWorld.x + Canvas::kWidth / 2, Canvas::kHeight / 2 - pivotWorld.y};
    out.size = {r.width * sx, r.height * sy};
    if (out.size.x <= 0 || out.size.y <= 0) return false;
    // The pivot from the rectangle's top-left corner, y down.
    out.pivot = {-r.x * sx, mirrored ? -r.y * sy : (r.y + r.height) * sy};
    out.topLeft = pivotCanvas - out.pivot;
    // Negated because a counterclockwise turn with y up is a negative angle in corners().
    out.angle = -std::atan2(m.b, m.a) * 180.f / 3.14159265358979f;
    // A horizontal mirror (m.a = -1, m.d = 1) comes out as a half turn plus flipY.
    out.flipX = false;
    out.flipY = mirrored;
    out.scale = sy;
    return onCanvas(out);
}

void buildDrawList(std::vector<DrawItem>& out) {
    // Kept between calls to reuse its storage.
    thread_local std::vector<UiEntry> ui;
    collectUi(ui);
    out.clear();
    out.reserve(ui.size());
    for (const UiEntry& e : ui) {
        DrawItem item;
        if (placeGraphic(*e.graphic, e.alpha, item)) out.push_back(item);
    }
}

}  // namespace tricklet
