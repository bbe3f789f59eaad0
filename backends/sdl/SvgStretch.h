#pragma once
#include <string>

#include "engine/core/Math.h"

namespace tricklet {

// The SVG text with its root element sized `width` x `height` pixels and its picture
// stretched to fill exactly that, whatever its own shape. A sprite stretched into a
// rectangle of another shape is then rasterised at the size it is drawn at, not rasterised
// at its own shape and scaled afterwards (blurred, and the software renderer's slowest copy).
// `native` is the size the file declares, used when it has no viewBox.
std::string stretchedSvg(const std::string& svg, Vec2 native, int width, int height);

}  // namespace tricklet
