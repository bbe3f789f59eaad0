#include "game/stages/StageLocker.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "game/core/StageManager.h"

namespace tricklet {

TRICKLET_REGISTER(StageLocker);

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
    batItem->OnClick().subscribe(*this, [this] {
        auto* manager = StageManager::Instance();
        if (manager && manager->addItem(IdBat)) batItem->hide();
    });
    lockerSukima->OnClick().subscribe(*this, [this] { animator->set(kLockerSukima); });
    lockerSukima->OnDropItem().subscribe(*this, [this] { onDropToSukima(); });
    startBtn->OnClick().subscribe(*this, [this] { onStart(); });
}

void StageLocker::onDropToSukima() {
    auto* manager = StageManager::Instance();
    if (!manager || !manager->crntDragItem || manager->crntDragItem->itemID != IdBat) return;
    playSE("openlocker");
    manager->removeCrntItem();
    lockerSukima->gameObject().setActive(false);
    batAnim->setActive(true);
}

void StageLocker::onStart() {
    playSE("btn");
    startBtn->hide();
    animator->set(batAnim->activeSelf() ? kSensei : kGirl);
}

void StageLocker::LockerRamble() {
    animator->set(kLockerRamble);
}

void StageLocker::LockerIdle() {
    animator->set(kLockerIdle);
}

}  // namespace tricklet
