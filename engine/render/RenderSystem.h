#pragma once
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace tricklet {

// The frame's last step: builds the draw list from the UI tree and hands it to the
// installed renderer. Without a renderer it does nothing, so headless runs pay nothing.
class RenderSystem : public FrameSystem {
  public:
    static constexpr FramePhase kPhase = FramePhase::Draw;

    // The renderer is not owned; pass null to stop drawing.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* renderer() const { return renderer_; }

    void tick() override;

  private:
    Renderer* renderer_ = nullptr;
    std::vector<DrawItem> items_;
};

}  // namespace tricklet
