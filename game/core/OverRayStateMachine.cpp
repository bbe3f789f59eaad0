/*
 * Applies canTouch to the touch overlay, then to the paging buttons, when the animator enters the
 * state.
 */
#include "game/core/OverRayStateMachine.h"

#include "engine/data/Reflect.h"
#include "game/core/OverRayManager.h"
#include "game/core/StageManager.h"

namespace tricklet {

void OverRayStateMachine::reflect(Reflect<OverRayStateMachine>& r) {
    r.base<StateMachineBehaviour>();
    r.field("canTouch", &OverRayStateMachine::canTouch);
}

// Nothing is undone on leaving the state, so the setting lasts until something else switches it.
void OverRayStateMachine::onStateEnter(Animator&, int) {
    if (auto* overRay = OverRayManager::Instance()) overRay->EnableTouchScreen(canTouch);
    auto* stage = StageManager::Instance();
    if (stage && stage->roomMoveButtons) stage->roomMoveButtons->setActive(canTouch);
}

}  // namespace tricklet
