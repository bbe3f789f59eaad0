#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/SingletonBehaviour.h"
#include "engine/data/ReflectFwd.h"
#include "engine/tween/Tween.h"

namespace tricklet {

// Small UI effects for stage scripts: TweenManager::Instance()->JumpObject(girl).
class TweenManager : public SingletonBehaviour<TweenManager> {
  public:
    static void reflect(Reflect<TweenManager>& r);

    // One hop in place, `jumpPow` local units high, over `jumpDuration` seconds of game
    // time. Returns at once. Asked again while the object is still in the air, it hops
    // again from there and lands where the first hop started, not on the mid-air point.
    void JumpObject(GameObject* jumpObject);

  private:
    float jumpPow = 10;
    float jumpDuration = 0.2f;

    struct Jump {
        Ref<GameObject> object;
        Vec2 base;
        Tween tween;
    };
    std::vector<Jump> jumps_;
};

}  // namespace tricklet
