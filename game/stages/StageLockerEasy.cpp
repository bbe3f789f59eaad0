#include "game/stages/StageLockerEasy.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "game/core/ProgressKeys.h"
#include "game/core/StageManager.h"

namespace tricklet {

TRICKLET_REGISTER(StageLockerEasy);

void StageLockerEasy::reflect(Reflect<StageLockerEasy>& r) {
    r.base<StageBase>();
    r.field("startBtn", &StageLockerEasy::startBtn)
        .field("ropeItem", &StageLockerEasy::ropeItem)
        .field("lockerSukima", &StageLockerEasy::lockerSukima)
        .field("ropeLocker", &StageLockerEasy::ropeLocker)
        .field("readyText", &StageLockerEasy::readyText)
        .field("animator", &StageLockerEasy::animator)
        .field("TutoPanel", &StageLockerEasy::TutoPanel)
        .field("TapTutoObj", &StageLockerEasy::TapTutoObj)
        .field("DragDropTutoObj", &StageLockerEasy::DragDropTutoObj)
        .field("DragDropTutoCanGr", &StageLockerEasy::DragDropTutoCanGr)
        .field("dropTarget", &StageLockerEasy::dropTarget);
    r.call("ShowMission", &StageLockerEasy::ShowMission)
        .call("pushStart", &StageLockerEasy::pushStart)
        .call("LockerRamble", &StageLockerEasy::LockerRamble)
        .call("LockerIdle", &StageLockerEasy::LockerIdle)
        .call("ShowDragAndDropTuto", &StageLockerEasy::ShowDragAndDropTuto);
    r.setsTrigger("lockerSukima")
        .setsTrigger("sensei")
        .setsTrigger("lockerRamble")
        .setsTrigger("lockerIdle");
}

void StageLockerEasy::start() {
    // The tutorial opens by itself until the first clear raises the unlocked stage.
    if (PlayerPrefs::getInt(ProgressKeys::kPlayOkStage, 0) <= 0) invoke("ShowMission", 3);

    if (ropeItem)
        ropeItem->OnClick().subscribe(*this, [this] {
            auto* manager = StageManager::Instance();
            if (!manager || !manager->addItem(IdRope)) return;
            ropeItem->hide();
            ShowDragAndDropTuto();
        });
    if (lockerSukima) {
        lockerSukima->OnClick().subscribe(*this, [this] {
            if (animator) animator->setTrigger("lockerSukima");
        });
        lockerSukima->OnDropItem().subscribe(*this, [this] { onDropToSukima(); });
    }
    if (startBtn) {
        startBtn->OnClick().subscribe(*this, [this] {
            playSE("btn");
            startBtn->gameObject().setActive(false);
            pushStart();
        });
        startBtn->gameObject().setActive(false);
    }
}

void StageLockerEasy::onDropToSukima() {
    auto* manager = StageManager::Instance();
    if (!manager || !manager->crntDragItem || manager->crntDragItem->itemID != IdRope) return;
    playSE("openlocker");
    manager->removeCrntItem();
    if (lockerSukima) lockerSukima->gameObject().setActive(false);
    if (ropeLocker) ropeLocker->setActive(true);
    if (readyText) readyText->setActive(true);
    pushStart();
    DropedRope = true;
    if (DragDropTutoCanGr) DragDropTutoCanGr->alpha = 0;
    LockerRamble();
}

void StageLockerEasy::ShowMission() {
    if (TutoPanel) TutoPanel->setActive(true);
}

void StageLockerEasy::pushStart() {
    if (ropeLocker && ropeLocker->activeSelf() && animator) animator->setTrigger("sensei");
}

void StageLockerEasy::LockerRamble() {
    if (animator) animator->setTrigger("lockerRamble");
}

void StageLockerEasy::LockerIdle() {
    if (animator) animator->setTrigger("lockerIdle");
}

void StageLockerEasy::ShowDragAndDropTuto() {
    startRoutine(dragAndDropTuto());
}

// One cycle of 4.5 s: hidden for 2.8 s, a 1.25 s glide from the bar to the gap, a rest on
// the gap, then back to the start. The alpha set by the drop hides it at once; the loop
// itself ends at its next look at the flag.
Routine StageLockerEasy::dragAndDropTuto() {
    while (!DropedRope) {
        co_await seconds(2.8f);
        if (DropedRope) co_return;
        if (!DragDropTutoObj || !dropTarget) co_return;
        DragDropTutoObj->setActive(true);
        RectTransform& hint = DragDropTutoObj->rectTransform();
        const Vec2 home = hint.position();
        Tween::move(hint, dropTarget->position(), 1.25f);
        co_await seconds(1.7f);
        if (!DragDropTutoObj) co_return;
        DragDropTutoObj->setActive(false);
        DragDropTutoObj->rectTransform().setPosition(home);
    }
}

}  // namespace tricklet
