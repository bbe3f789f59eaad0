#include "engine/render/RenderSystem.h"

namespace tricklet {

void RenderSystem::tick() {
    if (!renderer_) return;
    buildDrawList(items_);
    renderer_->render(items_);
}

}  // namespace tricklet
