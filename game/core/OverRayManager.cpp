#include "game/core/OverRayManager.h"

#include "engine/data/Reflect.h"
#include "game/core/StageManager.h"

namespace tricklet {

void OverRayManager::reflect(Reflect<OverRayManager>& r) {
    r.base<SingletonBehaviour<OverRayManager>>();
    r.field("overRay", &OverRayManager::overRay);
    r.call("EnableTouchScreen", &OverRayManager::EnableTouchScreen);
}

void OverRayManager::EnableTouchScreen(bool canTouch) {
    if (!overRay) {
        Debug::log("OverRayManager: no overRay to switch");
        return;
    }
    overRay->setActive(!canTouch);
    // The overlay stops every touch; the top bar's buttons show it.
    if (StageManager::HasInstance()) StageManager::Instance()->setTopBarLive(canTouch);
}

}  // namespace tricklet
