#include "game/stages/StageLockerEasy.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "game/core/ProgressKeys.h"
#include "game/panels/TutorialPanelCtrl.h"

namespace tricklet {

void StageLockerEasy::reflect(Reflect<StageLockerEasy>& r) {
    r.base<StageBase>();
    r.required("startBtn", &StageLockerEasy::startBtn)
        .required("ropeItem", &StageLockerEasy::ropeItem)
        .required("lockerSukima", &StageLockerEasy::lockerSukima)
        .required("ropeLocker", &StageLockerEasy::ropeLocker)
        .required("readyText", &StageLockerEasy::readyText)
        .required("animator", &StageLockerEasy::animator)
        .required("TutoPanel", &StageLockerEasy::TutoPanel)
        .field("TapTutoObj", &StageLockerEasy::TapTutoObj)
        .required("DragDropTutoObj", &StageLockerEasy::DragDropTutoObj)
        .required("DragDropTutoCanGr", &StageLockerEasy::DragDropTutoCanGr)
        .required("dropTarget", &StageLockerEasy::dropTarget);
    r.call("ShowMission", &StageLockerEasy::ShowMission)
        .call("pushStart", &StageLockerEasy::pushStart)
        .call("LockerRamble", &StageLockerEasy::LockerRamble)
        .call("LockerIdle", &StageLockerEasy::LockerIdle)
        .call("ShowDragAndDropTuto", &StageLockerEasy::ShowDragAndDropTuto);
    r.sets(kLockerSukima, kSensei, kLockerRamble, kLockerIdle);
}

void StageLockerEasy::start() {
    // The tutorial belongs to the scene and outlives this stage: it learns the tap hint
    // from the stage that has one, and the reference dies with the stage.
    if (auto* tutorial = TutoPanel->getComponent<TutorialPanelCtrl>())
        tutorial->Stage0TapTutoObj = TapTutoObj;
    // The tutorial opens by itself until the first clear raises the unlocked stage.
    if (PlayerPrefs::getInt(ProgressKeys::kPlayOkStage, 0) == 0) invoke("ShowMission", 3);

    pickUp(ropeItem, IdRope, [this] { ShowDragAndDropTuto(); });
    onTap(lockerSukima, [this] { set(kLockerSukima); });
    onDrop(lockerSukima, IdRope, [this] { tieRope(); });
    startBtn->OnClick().subscribe(*this, [this] {
        playSE("btn");
        startBtn->gameObject().setActive(false);
        pushStart();
    });
    startBtn->gameObject().setActive(false);
}

// The rope goes through the gap: the locker is tied, and the teacher's check begins.
void StageLockerEasy::tieRope() {
    playSE("openlocker");
    consumeDraggedItem();
    lockerSukima->gameObject().setActive(false);
    ropeLocker->setActive(true);
    readyText->setActive(true);
    pushStart();
    DropedRope = true;
    DragDropTutoCanGr->alpha = 0;
    LockerRamble();
}

void StageLockerEasy::ShowMission() {
    TutoPanel->setActive(true);
}

void StageLockerEasy::pushStart() {
    if (ropeLocker->activeSelf()) set(kSensei);
}

void StageLockerEasy::LockerRamble() {
    set(kLockerRamble);
}

void StageLockerEasy::LockerIdle() {
    set(kLockerIdle);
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
        DragDropTutoObj->setActive(true);
        RectTransform& hint = DragDropTutoObj->rectTransform();
        const Vec2 home = hint.position();
        Tween::move(hint, dropTarget->position(), 1.25f);
        co_await seconds(1.7f);
        DragDropTutoObj->setActive(false);
        DragDropTutoObj->rectTransform().setPosition(home);
    }
}

}  // namespace tricklet
