/*
 * Runs a locker puzzle in which one object's active state carries the result from the drop to the
 * start button. Dropping the bat on lockerSukima activates batAnim, and pressing start reads that
 * to set kSensei or kGirl.
 */
#include "game/stages/StageLocker.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

namespace tricklet {

void StageLocker::reflect(Reflect<StageLocker>& r) {
    r.base<StageBase>();
    r.required("startBtn", &StageLocker::startBtn)
        .required("batItem", &StageLocker::batItem)
        .required("lockerSukima", &StageLocker::lockerSukima)
        .required("batAnim", &StageLocker::batAnim)
        .required("animator", &StageLocker::animator);
    r.call("LockerRamble", &StageLocker::LockerRamble).call("LockerIdle", &StageLocker::LockerIdle);
    r.sets(kLockerSukima, kSensei, kGirl, kLockerRamble, kLockerIdle);
}

void StageLocker::start() {
    pickUp(batItem, IdBat);
    onTap(lockerSukima, [this] { set(kLockerSukima); });
    // The gap answers a plain tap with an animation and the bat with this handler.
    onDrop(lockerSukima, IdBat, [this] {
        playSE("openlocker");
        consumeDraggedItem();
        lockerSukima->gameObject().setActive(false);
        // No separate flag records the bat, so anything else toggling batAnim would change the
        // ending.
        batAnim->setActive(true);
    });
    // Only the start button chooses the ending: the bat wedged in, or not.
    onTap(startBtn, [this] {
        playSE("btn");
        startBtn->hide();
        set(batAnim->activeSelf() ? kSensei : kGirl);
    });
}

void StageLocker::LockerRamble() {
    set(kLockerRamble);
}

void StageLocker::LockerIdle() {
    set(kLockerIdle);
}

}  // namespace tricklet
