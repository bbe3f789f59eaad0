/*
 * Brings a room into view by shifting the whole stage the opposite way.
 */
#include "game/core/CameraManager.h"

#include "engine/data/Reflect.h"

namespace tricklet {

void CameraManager::reflect(Reflect<CameraManager>& r) {
    r.base<SingletonBehaviour<CameraManager>>();
}

void CameraManager::moveCam(RectTransform& stage, const RectTransform& room) {
    // A room at (1080, -200) puts the stage at (-1080, 200), and the two offsets cancel out.
    stage.anchoredPosition = {-room.anchoredPosition.x, -room.anchoredPosition.y};
}

}  // namespace tricklet
