#pragma once
#include "engine/core/Object.h"
#include "engine/data/ReflectFwd.h"
#include "engine/data/TypeRegistry.h"

namespace tricklet {

class Animator;

// Code attached to an animator state in content ({"type": "OverRayStateMachine",
// "canTouch": false}). Each animator gets its own instance per state, with the fields the
// controller gives it. Subclasses go in their library's type list (registerGameTypes(), ...) and
// declare their fields through Reflect, like components.
class StateMachineBehaviour : public Object {
  public:
    static constexpr TypeKind kTypeKind = TypeKind::StateBehaviour;
    static void reflect(Reflect<StateMachineBehaviour>& r);
    // Right after the animator has entered the state (before its first events).
    virtual void onStateEnter(Animator& /*animator*/, int /*layer*/) {}
    // When a transition leaves the state.
    virtual void onStateExit(Animator& /*animator*/, int /*layer*/) {}
};

}  // namespace tricklet
