/*
 * Tests every pair of registered colliders on each tick and tells both sides about pairs that did
 * not overlap on the tick before. Enabling a collider registers it; disabling removes it together
 * with its remembered pairs, so one that is enabled again inside another is reported again. The
 * lists hold raw pointers and rely on that removal.
 */
#include "engine/ui/Collider2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/data/Reflect.h"

namespace tricklet {

void Collider2D::reflect(Reflect<Collider2D>& r) {
    r.field("size", &Collider2D::size).field("offset", &Collider2D::offset);
}

Rect Collider2D::worldBounds() const {
    const RectTransform& rt = rectTransform();
    // One side at zero or below is enough to choose the object's whole rectangle, and the offset
    // is then ignored.
    if (size.x <= 0 || size.y <= 0) return rt.worldRect();
    const Affine2 m = rt.localToWorld();
    // Size (100, 40) with offset (10, 0) gives local corners (-40, -20) and (60, 20). The min and
    // abs below keep the width and height positive when a negative scale swaps the corners.
    const Vec2 a = m.apply(offset - size / 2), b = m.apply(offset + size / 2);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void Collider2D::onEnable() {
    Engine::current().system<ColliderSystem>().add(this);
}

void Collider2D::onDisable() {
    if (auto* s = Engine::current().findSystem<ColliderSystem>()) s->remove(this);
}

void ColliderSystem::add(Collider2D* c) {
    if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end())
        colliders_.push_back(c);
}

void ColliderSystem::remove(Collider2D* c) {
    std::erase(colliders_, c);
    std::erase_if(touching_, [c](auto& p) { return p.first == c || p.second == c; });
}

void ColliderSystem::tick() {
    std::vector<std::pair<const Collider2D*, const Collider2D*>> now;
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> entered;
    for (size_t i = 0; i < colliders_.size(); ++i)
        for (size_t j = i + 1; j < colliders_.size(); ++j) {
            Collider2D* a = colliders_[i];
            Collider2D* b = colliders_[j];
            if (!a->worldBounds().overlaps(b->worldBounds())) continue;
            // New colliders are appended and removal keeps the order of the rest, so a pair has
            // the same key on each tick while both stay registered.
            const std::pair<const Collider2D*, const Collider2D*> key{a, b};
            now.push_back(key);
            if (std::find(touching_.begin(), touching_.end(), key) == touching_.end())
                entered.emplace_back(a, b);
        }
    // Stored before any handler runs, so a handler that disables a collider removes its pairs from
    // the new list.
    touching_ = std::move(now);
    auto notify = [](Collider2D* self, Collider2D& other) {
        // Weak references are copied first because a handler may add or destroy components while
        // the loop runs.
        std::vector<Ref<Component>> comps;
        for (auto& c : self->gameObject().components()) comps.emplace_back(c.get());
        for (auto& c : comps)
            if (c && c->isActiveAndEnabled()) c->onTriggerEnter2D(other);
    };
    for (auto& [a, b] : entered) {
        if (a && b) notify(a.get(), *b);
        // Checked again because the handlers called just above may have destroyed either collider.
        if (a && b) notify(b.get(), *a);
    }
}

}  // namespace tricklet
