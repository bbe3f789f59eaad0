#pragma once
#include <vector>

#include "engine/render/DrawList.h"

namespace tricklet {

// Where the frame's picture goes. A backend draws the draw list into its window (or an
// off-screen picture), letterboxing the canvas as it sees fit. The headless backend has
// none: nothing is drawn.
class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual void render(const std::vector<DrawItem>& items) = 0;
};

}  // namespace tricklet
