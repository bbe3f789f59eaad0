/*
 * Fits the canvas into an output by the smaller of the two scales and centres it; a 1920x1080
 * output scales by 0.5625, giving 608x1080 at x 656.
 */
#include "backends/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Graphics.h"

namespace tricklet {

Rect letterbox(int width, int height) {
    const int w = std::max(width, 1), h = std::max(height, 1);
    const float scale = std::min(w / Canvas::kWidth, h / Canvas::kHeight);
    // Rounding could pass the output's edge or reach zero, hence the clamp.
    const int vw = std::clamp(static_cast<int>(std::lround(Canvas::kWidth * scale)), 1, w);
    const int vh = std::clamp(static_cast<int>(std::lround(Canvas::kHeight * scale)), 1, h);
    return {static_cast<float>((w - vw) / 2), static_cast<float>((h - vh) / 2),
            static_cast<float>(vw), static_cast<float>(vh)};
}

}  // namespace tricklet
