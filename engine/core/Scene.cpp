/*
 * Keeps a scene's root objects in an ordered list that owns them, looks objects up by path, and
 * hands ownership in and out when a root moves between scenes. Destroying a scene clears it, so
 * teardown runs then too.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace tricklet {

Scene::~Scene() {
    clear();
}

GameObject* Scene::find(std::string_view path, bool includeInactive) const {
    while (path.starts_with('/')) path.remove_prefix(1);
    // For "Panel/SafeArea/HintPanel" the head is "Panel" and the rest goes to that root's own
    // find. Roots may share a name: when one lacks the rest, the next is tried.
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (auto& root : roots_) {
        if (root->name() != head || root->isDestroying()) continue;
        if (!includeInactive && !root->activeInHierarchy()) continue;
        if (slash == std::string_view::npos) return root.get();
        GameObject* found = root->find(path.substr(slash + 1));
        if (found && (includeInactive || found->activeInHierarchy())) return found;
    }
    return nullptr;
}

GameObject* Scene::addRoot(std::unique_ptr<GameObject> object) {
    object->setSceneRecursive(this);
    object->parent_ = nullptr;
    roots_.push_back(std::move(object));
    return roots_.back().get();
}

std::unique_ptr<GameObject> Scene::removeRoot(GameObject* object) {
    auto it =
        std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == object; });
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

void Scene::clear() {
    // Teardown hooks may create or destroy objects; loop until the scene is empty.
    while (!roots_.empty()) {
        // Hooks that add or remove roots change the emptied member, not the list being walked.
        auto roots = std::move(roots_);
        roots_.clear();
        for (auto& r : roots) r->teardown();
        roots.clear();
    }
}

}  // namespace tricklet
