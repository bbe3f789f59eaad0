#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tricklet {

class Scene;
class RectTransform;

class GameObject : public Object {
  public:
    // `componentRoom`: how many components it will hold, its RectTransform included, so a
    // built object's list is allocated once.
    GameObject(std::string name, Scene* scene, size_t componentRoom = 1);
    ~GameObject() override;

    // A new object in the active scene (or under `parent`, in its scene), active, live.
    static GameObject* create(std::string name, GameObject* parent = nullptr);

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    // The path from the scene root: "Panel/SafeArea/HintPanel".
    std::string path() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    bool isDestroying() const { return destroying_; }

    Scene* scene() const { return scene_; }
    GameObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    GameObject* child(size_t i) const {
        return i < children_.size() ? children_[i].get() : nullptr;
    }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // A descendant by relative path ("Room1/Locker"); ".." climbs to the parent. Inactive
    // objects are found too.
    GameObject* find(std::string_view path) const;
    // Moves the object under `parent` (nullptr: a root of its scene). With
    // `worldPositionStays` it stays where it was on screen: same place, turn, scale and size.
    void setParent(GameObject* parent, bool worldPositionStays = false);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling();

    RectTransform& rectTransform() const { return *rect_; }

    Component* addComponent(std::unique_ptr<Component> component);
    template <class T, class... A>
    T* addComponent(A&&... args) {
        return static_cast<T*>(addComponent(std::make_unique<T>(std::forward<A>(args)...)));
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
        return out;
    }
    // The first T on this object or the nearest ancestor.
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    // The first T on this object or a descendant, depth first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

  private:
    friend class Scene;
    friend class SceneManager;
    friend class Engine;
    friend class Component;
    friend struct SceneAsset;
    friend struct ObjectCopier;

    void refreshActive(bool parentActive);
    void activateComponents();
    void goLive();  // the first activation pass of a freshly instantiated tree
    void setSceneRecursive(Scene* scene);
    void markDestroying();
    // The teardown hooks (onDisable, onDestroy) of the whole subtree; the owner frees it.
    void teardown();
    std::unique_ptr<GameObject> detach();
    void keepWorldPlace(const Affine2& world, Vec2 ownSize);

    std::string name_;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool live_ = false;
    bool destroying_ = false;
    RectTransform* rect_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace tricklet
