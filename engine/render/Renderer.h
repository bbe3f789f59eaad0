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
    // The graphics of the next screen, placed as it will first show, handed over while the
    // screen before fades out: a renderer may get their pictures ready, so the new screen
    // comes up drawn. The items are valid for the call only.
    virtual void warm(const std::vector<DrawItem>& /*items*/) {}
};

}  // namespace tricklet
