#include "engine/render/RenderSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/SceneAsset.h"

namespace tricklet {
namespace {

// The graphics of an unlive copy, where nothing is active in the hierarchy yet: what its
// own flags would show. `top` counts as shown whatever its own flag says.
void placeShown(const GameObject& o, std::vector<DrawItem>& out, bool top = false) {
    if (!top && !o.activeSelf()) return;
    for (const auto& c : o.components()) {
        const auto* g = dynamic_cast<const Graphic*>(c.get());
        if (!g || !g->enabled()) continue;
        DrawItem item;
        // Off the canvas still counts (a stage's next room): only its size matters here.
        placeGraphic(*g, 1, item);
        if (item.size.x > 0 && item.size.y > 0) out.push_back(item);
        break;
    }
    for (size_t i = 0; i < o.childCount(); ++i) placeShown(*o.child(i), out);
}

}  // namespace

void RenderSystem::tick() {
    if (!renderer_) return;
    buildDrawList(items_);
    renderer_->render(items_);
}

void RenderSystem::warmScene(const std::string& name, const std::function<void(Scene& copy)>& dress,
                             const GameObject* shown) {
    Engine* engine = Engine::tryCurrent();
    RenderSystem* self = engine ? engine->findSystem<RenderSystem>() : nullptr;
    if (!self || !self->renderer_) return;
    const auto asset = SceneManager::asset(name);
    Scene copy(name);
    asset->instantiateInto(copy, /*live*/ false);
    if (dress) dress(copy);
    std::vector<DrawItem> items;
    for (const auto& root : copy.roots()) placeShown(*root, items);
    if (shown) placeShown(*shown, items, /*top*/ true);
    self->renderer_->warm(items);
}

void RenderSystem::warmSceneOnce(const std::string& name) {
    Engine* engine = Engine::tryCurrent();
    RenderSystem* self = engine ? engine->findSystem<RenderSystem>() : nullptr;
    if (!self || !self->renderer_ || !self->warmedOnce_.insert(name).second) return;
    warmScene(name);
}

}  // namespace tricklet
