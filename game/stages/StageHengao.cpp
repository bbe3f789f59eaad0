#include "game/stages/StageHengao.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "engine/tween/Tween.h"
#include "game/ads/FirebaseManager.h"

namespace tricklet {

void StageHengao::reflect(Reflect<StageHengao>& r) {
    r.base<StageBase>();
    r.required("keyItem", &StageHengao::keyItem)
        .required("locker", &StageHengao::locker)
        .required("door", &StageHengao::door)
        .required("megane", &StageHengao::megane)
        .required("lockerOpen", &StageHengao::lockerOpen)
        .required("easyCol", &StageHengao::easyCol)
        .required("animator", &StageHengao::animator);
    r.call("GetKey", &StageHengao::GetKey).call("StopKey", &StageHengao::StopKey);
    r.sets(kKey, kMegane, kDoorClear, kDoorOkorare);
}

void StageHengao::start() {
    if (FirebaseManager::Instance && FirebaseManager::Instance->isEasyMode)
        easyCol->setActive(true);

    onTap(keyItem, [this] { set(kKey); });
    onDrop(locker, IdKey, [this] {
        playSE("openlocker");
        consumeDraggedItem();
        lockerOpen->setActive(true);
    });
    onTap(megane, [this] {
        set(kMegane);
        hanten = true;
    });
    // The outcome is decided at the tap: glasses handed over or not.
    onTap(door, [this] { set(hanten ? kDoorClear : kDoorOkorare); });
}

void StageHengao::GetKey() {
    Tween::delayedCall(
        *this, 0.1f,
        [this] {
            if (addItem(IdKey)) keyItem->hide();
        },
        /*realTime*/ true);
}

void StageHengao::StopKey() {
    // Always the key's own room, however often the animation plays: climbing one parent per
    // call would walk the key out of the room when the animation is replayed (a full bar
    // leaves the key in the room to be tapped again).
    GameObject& key = keyItem->gameObject();
    for (const auto& room : rooms) {
        if (!room) continue;
        GameObject* roomObject = &room->gameObject();
        for (GameObject* p = key.parent(); p; p = p->parent())
            if (p == roomObject) {
                key.setParent(roomObject, /*worldPositionStays*/ true);
                return;
            }
    }
    Debug::log("StageHengao.StopKey: the key is in none of the stage's rooms");
}

}  // namespace tricklet
