#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/data/ReflectFwd.h"

namespace tricklet {

// A box that reports when it starts to overlap another: every component on both objects
// hears onTriggerEnter2D with the other collider. The box is the object's rectangle, or
// `size` (canvas units) around its pivot plus `offset` when a size is given.
class Collider2D : public Component {
  public:
    Vec2 size{0, 0};
    Vec2 offset{0, 0};
    static void reflect(Reflect<Collider2D>& r);

    Rect worldBounds() const;

  protected:
    void onEnable() override;
    void onDisable() override;
};

class ColliderSystem : public FrameSystem {
  public:
    static constexpr FramePhase kPhase = FramePhase::Physics;
    void add(Collider2D* c);
    void remove(Collider2D* c);
    void tick() override;

  private:
    std::vector<Collider2D*> colliders_;
    std::vector<std::pair<const Collider2D*, const Collider2D*>> touching_;
};

}  // namespace tricklet
