#include "game/stages/StageScopeGun.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

namespace tricklet {

void StageScopeGun::reflect(Reflect<StageScopeGun>& r) {
    r.base<StageBase>();
    r.required("bag", &StageScopeGun::bag)
        .required("boy", &StageScopeGun::boy)
        .required("startBtn", &StageScopeGun::startBtn)
        .field("bagItemNum", &StageScopeGun::bagItemNum)
        .field("setGun", &StageScopeGun::setGun)
        .field("clear", &StageScopeGun::clear)
        // The scene names the stage's animator so; it is the one every stage step sets.
        .required("stage0anim", &StageScopeGun::animator);
    r.sets(kSetGun, kSetScope, kClear, kMiss0, kMiss1);
}

void StageScopeGun::start() {
    onTap(bag, [this] { takeFromBag(); });
    boy->OnDropItem().subscribe(*this, [this] {
        if (isDraggingAny()) fitToBoy();
    });
    onTap(startBtn, [this] { pressStart(); });
}

void StageScopeGun::resetStage() {
    Debug::log("called");
    bagItemNum = 2;
    StageBase::resetStage();
}

void StageScopeGun::takeFromBag() {
    Debug::log(bag->gameObject().name() + "がクリックされました");
    if (bagItemNum != 2 && bagItemNum != 1) {
        Debug::log("なにもない");
        return;
    }
    // Only an item that went into the bar leaves the bag: with a full bar the same item
    // comes out on the next tap, instead of being lost.
    if (addItem(bagItemNum == 2 ? kGun : kScope)) --bagItemNum;
}

void StageScopeGun::fitToBoy() {
    const bool gun = isDragging(kGun), scope = isDragging(kScope);
    Debug::log(boy->gameObject().name() + "に" + draggedItemName() + "がドロップされました");
    if (gun) {
        setGun = true;
        set(kSetGun);
        consumeDraggedItem();
    }
    // The scope only fits onto the gun: dropped before it, it stays in the bar.
    if (scope && setGun) {
        clear = true;
        set(kSetScope);
        consumeDraggedItem();
    }
}

void StageScopeGun::pressStart() {
    playSE("btn");
    if (clear)
        set(kClear);
    else if (setGun)
        set(kMiss1);
    else
        set(kMiss0);
    startBtn->hide();
}

}  // namespace tricklet
