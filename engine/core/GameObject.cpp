/*
 * Keeps the tree of game objects and works out which are active. A parent owns its children and a
 * scene owns its roots, so moving an object means detaching it and handing the ownership over. In
 * a tree that is not live, activity changes are only recorded; goLive then wakes components,
 * parents before children. Removal has two steps: markDestroying flags the subtree, and teardown
 * later runs the hooks before the memory is freed.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace tricklet {

GameObject::GameObject(std::string name, Scene* scene, size_t componentRoom)
    : name_(std::move(name)), scene_(scene) {
    components_.reserve(componentRoom);
    // Added before anything else, so it is the first component and rect_ can be used without a
    // null test.
    rect_ = static_cast<RectTransform*>(addComponent(std::make_unique<RectTransform>()));
}

GameObject::~GameObject() {
    // Children first, then our components, while the object is still whole.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::create(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(std::move(name), nullptr);
    GameObject* obj = owned.get();
    if (parent) {
        obj->scene_ = parent->scene_;
        obj->parent_ = parent;
        parent->children_.push_back(std::move(owned));
        // The object is linked in before it goes live, so hooks already find its parent and scene.
        // Under a parent that is not live it waits for goLive.
        obj->live_ = parent->live_;
        if (obj->live_) obj->refreshActive(parent->activeInHierarchy_);
    } else {
        Scene* scene = SceneManager::activeScene();
        if (!scene) scene = &SceneManager::keepAliveScene();
        scene->addRoot(std::move(owned));
        obj->live_ = true;
        obj->refreshActive(true);
    }
    return obj;
}

std::string GameObject::path() const {
    std::string p = name_;
    for (const GameObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_ && !destroying_;
    // Children depend only on this result, so when it is unchanged the walk down can stop here.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (!live_) {
        for (auto& ch : children_) ch->refreshActive(now);
        return;
    }
    Engine* engine = Engine::tryCurrent();
    if (now) {
        activateComponents();
    } else if (engine) {
        // Switching an object off also stops the routines of its components, as a
        // sequence driving a hidden object has nothing left to show; disabling a single
        // component does not.
        for (size_t i = 0; i < components_.size(); ++i) {
            engine->componentDeactivated(components_[i].get());
            engine->stopRoutines(*components_[i]);
        }
    }
    // Indexes, not iterators: a hook may add children.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive(activeInHierarchy_);
}

void GameObject::activateComponents() {
    Engine* engine = Engine::tryCurrent();
    if (!engine) return;
    // Size and flag are read again on every turn, since a hook may add components or switch this
    // object off.
    for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i)
        engine->componentActivated(components_[i].get());
}

void GameObject::goLive() {
    live_ = true;
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    // Set directly, because refreshActive would return early if the state had already been
    // recorded as active before the tree went live.
    activeInHierarchy_ = parentActive && activeSelf_;
    if (activeInHierarchy_) activateComponents();
    // A child created by a hook above is already live and is visited again here; the flags tested
    // in componentActivated keep its awake and onEnable from running twice.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->goLive();
}

void GameObject::setSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& ch : children_) ch->setSceneRecursive(scene);
}

void GameObject::markDestroying() {
    destroying_ = true;
    for (auto& c : components_) c->destroying_ = true;
    for (auto& ch : children_) ch->markDestroying();
}

void GameObject::teardown() {
    markDestroying();
    // With destroying_ set this switches the whole subtree off, so in a live, active tree every
    // onDisable comes before the first onDestroy.
    refreshActive(false);
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            // Components that were never awakened get no onDestroy, and clearing the flag first
            // prevents a second call.
            if (c->awoken_) {
                c->awoken_ = false;
                c->onDestroy();
            }
            c->stopAllRoutines();
            c->cancelInvoke();
        }
        for (auto& ch : o->children_) stack.push_back(ch.get());
    }
}

// Takes one segment per turn: "../icon" first goes to the parent, then to its child "icon". Empty
// segments and "." stay in place, so an empty path gives this object. Climbing above a root or
// missing a name gives null. Among children of the same name, the first one not being destroyed
// wins.
GameObject* GameObject::find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            at = at->parent_;
            continue;
        }
        const GameObject* next = nullptr;
        for (auto& ch : at->children_)
            if (ch->name_ == part && !ch->destroying_) {
                next = ch.get();
                break;
            }
        at = next;
    }
    return const_cast<GameObject*>(at);
}

// Hands ownership to the caller, so dropping the result frees the object and its subtree. Returns
// null if the object is not found among its parent's children or has neither parent nor scene.
std::unique_ptr<GameObject> GameObject::detach() {
    if (parent_) {
        auto& sib = parent_->children_;
        auto it = std::find_if(sib.begin(), sib.end(), [&](auto& c) { return c.get() == this; });
        if (it == sib.end()) return nullptr;
        auto owned = std::move(*it);
        sib.erase(it);
        parent_ = nullptr;
        return owned;
    }
    return scene_ ? scene_->removeRoot(this) : nullptr;
}

void GameObject::setParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // The walk starts at the new parent itself, so it also refuses to make an object its own
    // parent. A cycle would leave the objects owning each other.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) {
            Debug::logError("setParent: an object cannot become its own descendant");
            return;
        }
    // Everything that places the rectangle in the world: where it sits, how it is turned
    // and scaled, and its own size (which stretched anchors take from the parent).
    const Affine2 world = rect_->localToWorld();
    // Both values are read before detach, while the old parent still determines them.
    const Vec2 ownSize = rect_->size();
    auto owned = detach();
    if (!owned) return;
    if (newParent) {
        owned->parent_ = newParent;
        owned->setSceneRecursive(newParent->scene_);
        newParent->children_.push_back(std::move(owned));
    } else {
        Scene* scene = scene_ ? scene_ : SceneManager::activeScene();
        scene->addRoot(std::move(owned));
    }
    if (worldPositionStays) keepWorldPlace(world, ownSize);
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// Gives the rectangle the local turn and scale that, under the new parent, put it back on
// `world`. A parent turned and scaled unevenly would need a skew to match exactly; the
// nearest turn and scale are kept then. A mirrored rectangle stays mirrored on its own axis.
void GameObject::keepWorldPlace(const Affine2& world, Vec2 ownSize) {
    RectTransform& r = *rect_;
    // World is parent times local, so the parent's inverse brings `world` into the new parent's
    // space.
    const Affine2 local = parent_ ? parent_->rect_->localToWorld().inverse() * world : world;
    const float det = local.a * local.d - local.b * local.c;
    float sx = std::sqrt(local.a * local.a + local.b * local.b);
    // The length of (a, b) is the x scale, and the determinant is the product of both scales. For
    // a=0, b=2, c=-3, d=0 the determinant is 6, so the scale is (2, 3) and the turn 90 degrees. If
    // either is zero, the old turn and scale are kept, which avoids dividing by zero.
    if (sx > 0 && det != 0) {
        if (r.localScale.x < 0) sx = -sx;
        r.rotation = std::atan2(local.b / sx, local.a / sx) * 180.f / 3.14159265358979f;
        r.localScale = {sx, det / sx};
    }
    r.setSize(ownSize);
    r.setLocalPosition({local.tx, local.ty});
}

int GameObject::siblingIndex() const {
    const auto& sib = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::setSiblingIndex(int index) {
    auto& sib = parent_ ? parent_->children_ : scene_->roots_;
    const int from = siblingIndex();
    if (from < 0) return;
    // The index is the final position, counted after the object has been taken out: moving a to 2
    // in a, b, c, d gives b, c, a, d.
    const int to = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
    auto owned = std::move(sib[from]);
    sib.erase(sib.begin() + from);
    sib.insert(sib.begin() + to, std::move(owned));
}

void GameObject::setAsLastSibling() {
    // Just a number beyond any real index; the clamp turns it into the last position.
    setSiblingIndex(1 << 30);
}
void GameObject::setAsFirstSibling() {
    setSiblingIndex(0);
}

Component* GameObject::addComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    c->attached();
    // On a live, active object awake has run by the time this returns, and onEnable too if the
    // component is enabled. Otherwise both wait until the object is activated.
    if (live_ && activeInHierarchy_)
        if (auto* engine = Engine::tryCurrent()) engine->componentActivated(c);
    return c;
}

}  // namespace tricklet
