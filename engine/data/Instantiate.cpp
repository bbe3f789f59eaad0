/*
 * Copies a live object tree in three steps that must keep their order. First the objects and
 * components are built and each original is paired with its copy; then the field values are
 * carried over, with references into the tree turned to the copies; last the copy is put under its
 * parent or among a scene's roots and goes live. An original or parent that is being destroyed
 * yields null and a log line.
 */
#include "engine/data/Instantiate.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/FieldCopy.h"
#include "engine/data/TypeRegistry.h"

namespace tricklet {

struct ObjectCopier {
    struct Pair {
        const Component* original;
        Component* copy;
        const TypeInfo* type;
    };
    CloneMap map;
    std::vector<Pair> components;

    // The copy's objects and components, not yet live and without field values: references
    // may point anywhere in the tree, so every copy must exist before the first field is set.
    std::unique_ptr<GameObject> build(const GameObject& from, Scene* scene) {
        auto obj = std::make_unique<GameObject>(from.name_, scene);
        obj->activeSelf_ = from.activeSelf_;
        map.add(from, *obj);
        copyRect(from.rectTransform(), obj->rectTransform());
        // The rect is mapped as well, so a field that refers to a rect inside the tree finds the
        // copy's own.
        map.add(from.rectTransform(), obj->rectTransform());
        for (const auto& c : from.components_) {
            // The new object already has a rect, filled in above, so making another from the
            // component list would double it.
            if (c.get() == from.rect_ || c->isDestroying()) continue;
            const TypeInfo* type = TypeRegistry::typeOf(*c);
            if (!type || !type->create) {
                Debug::log("instantiate: " + from.path() +
                           " has a component of a type that cannot be made; left out");
                // A component left out here never enters the map, so a copied reference to it
                // still points at the original.
                continue;
            }
            auto* made = static_cast<Component*>(type->create().release());
            made->setEnabled(c->enabled());
            obj->addComponent(std::unique_ptr<Component>(made));
            map.add(*c, *made);
            components.push_back({c.get(), made, type});
        }
        for (const auto& ch : from.children_) {
            if (ch->destroying_) continue;
            auto child = build(*ch, scene);
            // Children are linked directly rather than through place(), since nothing in the tree
            // may go live before its fields are set.
            child->parent_ = obj.get();
            obj->children_.push_back(std::move(child));
        }
        return obj;
    }

    static void copyRect(const RectTransform& s, RectTransform& d) {
        d.anchorMin = s.anchorMin;
        d.anchorMax = s.anchorMax;
        d.pivot = s.pivot;
        d.anchoredPosition = s.anchoredPosition;
        d.sizeDelta = s.sizeDelta;
        d.rotation = s.rotation;
        d.localScale = s.localScale;
    }

    void copyFields() {
        for (const Pair& p : components)
            p.type->forEachField([&](const FieldInfo& f) {
                // Fields without a copy function keep the value the new component was created
                // with.
                if (f.copy) f.copy(*p.copy, *p.original, map);
            });
    }

    static GameObject* place(std::unique_ptr<GameObject> copy, const GameObject& original,
                             GameObject* parent, bool worldPositionStays) {
        GameObject* raw = copy.get();
        if (parent) {
            raw->parent_ = parent;
            raw->setSceneRecursive(parent->scene_);
            parent->children_.push_back(std::move(copy));
        } else {
            // Without a parent the copy becomes a root beside the original's scene roots, even
            // when the original itself is a child.
            Scene* scene = original.scene_ ? original.scene_ : SceneManager::activeScene();
            if (!scene) scene = &SceneManager::keepAliveScene();
            raw->setSceneRecursive(scene);
            scene->addRoot(std::move(copy));
        }
        if (worldPositionStays) {
            raw->rect_->setPosition(original.rect_->position());
            // Done after linking, because the local rotation depends on the new parent: an
            // original at world rotation 50 under a parent at 20 gets 30. The scale is not
            // adjusted and stays the original's local one.
            raw->rect_->rotation = original.rect_->worldRotation() -
                                   (raw->parent_ ? raw->parent_->rect_->worldRotation() : 0.f);
        }
        // Below a parent that is not live yet (still being built by a scene load), the copy
        // goes live with it.
        if (!raw->parent_ || raw->parent_->live_) raw->goLive();
        return raw;
    }
};

GameObject* instantiate(const GameObject& original, GameObject* parent, bool worldPositionStays) {
    if (original.isDestroying()) {
        Debug::log("instantiate: " + original.path() + " is being destroyed; nothing copied");
        return nullptr;
    }
    if (parent && parent->isDestroying()) {
        Debug::log("instantiate: the parent " + parent->path() + " is being destroyed");
        return nullptr;
    }
    ObjectCopier copier;
    auto copy = copier.build(original, parent ? parent->scene() : original.scene());
    copier.copyFields();
    return ObjectCopier::place(std::move(copy), original, parent, worldPositionStays);
}

}  // namespace tricklet
