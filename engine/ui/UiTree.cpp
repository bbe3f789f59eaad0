/*
 * Flattens the object trees of the active and keep-alive scenes into one list of graphics, ordered
 * back to front. A depth-first walk carries alpha, touch blocking and sort order down from parent
 * to child, and a final sort arranges the entries by sort order.
 */
#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace tricklet {
namespace {
struct Walk {
    std::vector<UiEntry>& out;
    void visit(GameObject* o, float alpha, bool blocks, int sortOrder) {
        // Returning here leaves out the whole subtree, not just this object.
        if (!o->activeInHierarchy() || o->isDestroying()) return;
        Graphic* graphic = nullptr;
        for (auto& c : o->components()) {
            Component* comp = c.get();
            if (!comp->isActiveAndEnabled()) continue;
            if (auto* canvas = dynamic_cast<Canvas*>(comp)) {
                if (!o->parent() || canvas->overrideSorting) sortOrder = canvas->sortOrder;
            } else if (auto* group = dynamic_cast<CanvasGroup*>(comp)) {
                // Groups multiply: 0.5 inside 0.5 gives 0.25, while a group that ignores its
                // parents starts again from its own 0.5. The parameters are copies, so siblings
                // are not affected.
                alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
                blocks = group->ignoreParentGroups ? group->blocksRaycasts
                                                   : blocks && group->blocksRaycasts;
            } else if (auto* g = dynamic_cast<Graphic*>(comp); g && !graphic) {
                graphic = g;
            }
        }
        // Added after all components were read, so a group listed after the graphic still applies
        // to it, and before the children, so they land in front.
        if (graphic) out.push_back({graphic, alpha, blocks, sortOrder});
        for (size_t i = 0; i < o->childCount(); ++i) visit(o->child(i), alpha, blocks, sortOrder);
    }
};
}  // namespace

void collectUi(std::vector<UiEntry>& out) {
    out.clear();
    Walk w{out};
    if (Scene* active = SceneManager::activeScene())
        for (auto& r : active->roots()) w.visit(r.get(), 1, true, 0);
    for (auto& r : SceneManager::keepAliveScene().roots()) w.visit(r.get(), 1, true, 0);
    // The sort must be stable: entries with equal sort order keep their walk order, which puts
    // keep-alive graphics in front of the active scene's.
    std::stable_sort(out.begin(), out.end(),
                     [](const UiEntry& a, const UiEntry& b) { return a.sortOrder < b.sortOrder; });
}

}  // namespace tricklet
