#pragma once
#include "engine/anim/Animator.h"
#include "engine/anim/ParameterHandle.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/ReflectFwd.h"

namespace tricklet {

// Lowercase on purpose: these are the names the stage scenes give them.
// NOLINTBEGIN(readability-identifier-naming)

// A finish line: whenever another 2D collider starts to touch this object's collider, the
// animator hears "goal". Who touched it does not matter.
class goal : public Component {
  public:
    static void reflect(Reflect<goal>& r);
    static constexpr Trigger kGoal{"goal"};

    void onTriggerEnter2D(Collider2D& other) override;

  private:
    Ref<Animator> animator;
};

// A pit: whenever another 2D collider starts to touch this object's collider, the animator
// hears "hole" and the falling animation `holeAnim` is moved to the pit, so it plays where
// the fall happened.
class hole : public Component {
  public:
    static void reflect(Reflect<hole>& r);
    static constexpr Trigger kHole{"hole"};

    void onTriggerEnter2D(Collider2D& other) override;

  private:
    Ref<Animator> animator;
    Ref<GameObject> holeAnim;
};

// NOLINTEND(readability-identifier-naming)

}  // namespace tricklet
