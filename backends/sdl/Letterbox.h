#pragma once
#include "engine/core/Math.h"

namespace tricklet {

// Where the 1080x1920 canvas sits in an output of `width` x `height` pixels: as large as
// fits without stretching, centred, with bars on the sides or above and below. Whole
// pixels, so the picture's edges are crisp; never empty, even for a 0x0 output.
Rect letterbox(int width, int height);

}  // namespace tricklet
