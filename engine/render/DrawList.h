#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Graphics.h"

namespace tricklet {

enum class DrawKind { Image, RawImage, Text };

// One graphic placed on the 1080x1920 canvas, in canvas pixels with y growing downwards
// (the way every drawing library counts), ready for a renderer that only has to map canvas
// pixels to its own and rotate a rectangle about a point.
struct DrawItem {
    DrawKind kind = DrawKind::Image;
    const Graphic* graphic = nullptr;   // Image, RawImage or Text: valid for this frame only
    Vec2 topLeft;                       // of the unrotated rectangle
    Vec2 size;                          // after scale, never negative
    Vec2 pivot;                         // the point rotated about, from topLeft
    float angle = 0;                    // degrees, clockwise on the screen
    bool flipX = false, flipY = false;  // a negative scale mirrors the picture
    float scale = 1;  // canvas pixels per unit of the object's own rect (text size)
    Color color;      // the graphic's tint with the canvas groups' alpha

    const Image& image() const { return static_cast<const Image&>(*graphic); }
    const RawImage& rawImage() const { return static_cast<const RawImage&>(*graphic); }
    const Text& text() const { return static_cast<const Text&>(*graphic); }
    // The four corners on the canvas after rotation: top-left, top-right, bottom-right,
    // bottom-left.
    void corners(Vec2 out[4]) const;
};

// Every visible graphic of the loaded scenes in drawing order (collectUi's order: canvases
// by sort order, then hierarchy order). Fully transparent graphics, empty texts and
// graphics wholly outside the canvas are left out.
void buildDrawList(std::vector<DrawItem>& out);

// Places one graphic; false when it would draw nothing.
bool placeGraphic(const Graphic& graphic, float groupAlpha, DrawItem& out);

}  // namespace tricklet
