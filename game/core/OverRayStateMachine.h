#pragma once
#include "engine/anim/StateMachineBehaviour.h"

namespace tricklet {

// On an animator state: entering it locks or unlocks the stage for touches and hides or
// shows the room-paging buttons with it.
class OverRayStateMachine : public StateMachineBehaviour {
  public:
    static void reflect(Reflect<OverRayStateMachine>& r);
    void onStateEnter(Animator& animator, int layer) override;

  private:
    bool canTouch = true;
};

}  // namespace tricklet
