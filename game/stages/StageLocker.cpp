#include "game/stages/StageLocker.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "game/core/StageManager.h"

namespace tricklet {

TRICKLET_REGISTER(StageLocker);

void StageLocker::reflect(Reflect<StageLocker>& r) {
    r.base<StageBase>();
    r.field("startBtn", &StageLocker::startBtn)
        .field("batItem", &StageLocker::batItem)
        .field("lockerSukima", &StageLocker::lockerSukima)
        .field("batAnim", &StageLocker::batAnim)
        .field("animator", &StageLocker::animator);
    r.call("LockerRamble", &StageLocker::LockerRamble).call("LockerIdle", &StageLocker::LockerIdle);
    r.setsTrigger("lockerSukima")
        .setsTrigger("sensei")
        .setsTrigger("girl")
        .setsTrigger("lockerRamble")
        .setsTrigger("lockerIdle");
}

void StageLocker::start() {
    if (batItem)
        batItem->OnClick().subscribe(*this, [this] {
            auto* manager = StageManager::Instance();
            if (manager && manager->addItem(IdBat)) batItem->hide();
        });
    if (lockerSukima) {
        lockerSukima->OnClick().subscribe(*this, [this] {
            if (animator) animator->setTrigger("lockerSukima");
        });
        lockerSukima->OnDropItem().subscribe(*this, [this] { onDropToSukima(); });
    }
    if (startBtn) startBtn->OnClick().subscribe(*this, [this] { onStart(); });
}

void StageLocker::onDropToSukima() {
    auto* manager = StageManager::Instance();
    if (!manager || !manager->crntDragItem || manager->crntDragItem->itemID != IdBat) return;
    playSE("openlocker");
    manager->removeCrntItem();
    if (lockerSukima) lockerSukima->gameObject().setActive(false);
    if (batAnim) batAnim->setActive(true);
}

void StageLocker::onStart() {
    playSE("btn");
    if (startBtn) startBtn->hide();
    if (animator) animator->setTrigger(batAnim && batAnim->activeSelf() ? "sensei" : "girl");
}

void StageLocker::LockerRamble() {
    if (animator) animator->setTrigger("lockerRamble");
}

void StageLocker::LockerIdle() {
    if (animator) animator->setTrigger("lockerIdle");
}

}  // namespace tricklet
