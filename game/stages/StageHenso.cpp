/*
 * Runs the disguise as a small state machine whose state is the active flags of the scene objects
 * rather than separate variables. Which girl object is active tells the look, `batTukkae` tells
 * whether the door is jammed, and `batItemTatekakeLeft` tells whether the leaning bat was taken.
 * Drops move the girl from look to look through `changeLook`, which also switches the walking
 * sprites, and the start button reads those flags to pick the walk.
 */
#include "game/stages/StageHenso.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "engine/tween/Tween.h"
#include "game/fx/TweenManager.h"

namespace tricklet {

void StageHenso::reflect(Reflect<StageHenso>& r) {
    r.base<StageBase>();
    r.required("startBtn", &StageHenso::startBtn)
        .required("batItem", &StageHenso::batItem)
        .required("batItemTatekakeLeft", &StageHenso::batItemTatekakeLeft)
        .required("batTukkae", &StageHenso::batTukkae)
        .required("DoorRightObj", &StageHenso::DoorRightObj)
        .required("lockerSukima", &StageHenso::lockerSukima)
        .required("lockerSukimaLeft", &StageHenso::lockerSukimaLeft)
        .required("lockerRightClose", &StageHenso::lockerRightClose)
        .required("lockerRightOpen", &StageHenso::lockerRightOpen)
        .required("lockerFukuClose", &StageHenso::lockerFukuClose)
        .required("lockerFukuOpen", &StageHenso::lockerFukuOpen)
        .required("ukiwaItem", &StageHenso::ukiwaItem)
        .required("fuku", &StageHenso::fuku)
        .required("girlDefault", &StageHenso::girlDefault)
        .required("girlHenso", &StageHenso::girlHenso)
        .required("girlUkiwa", &StageHenso::girlUkiwa)
        .required("girlDebu", &StageHenso::girlDebu)
        .required("doorRoom", &StageHenso::doorRoom)
        .required("AnimSpritesDefault", &StageHenso::AnimSpritesDefault)
        .required("AnimSpritesUkiwa", &StageHenso::AnimSpritesUkiwa)
        .required("AnimSpritesHenso", &StageHenso::AnimSpritesHenso)
        .required("AnimSpritesDebu", &StageHenso::AnimSpritesDebu)
        .required("animator", &StageHenso::animator);
    r.call("GetUkiwa", &StageHenso::GetUkiwa).call("changeNextRoom", &StageHenso::changeNextRoom);
    r.sets(kLockerSukima, kLockerSukimaLeft, kOkorare, kGirlDebu, kWalkCenter, kWalkLeft);
}

void StageHenso::start() {
    onTap(lockerSukima, [this] { set(kLockerSukima); });
    onTap(lockerSukimaLeft, [this] { set(kLockerSukimaLeft); });
    onTap(lockerRightClose, [this] { openLocker(*lockerRightClose, *lockerRightOpen); });
    onTap(lockerFukuClose, [this] { openLocker(*lockerFukuClose, *lockerFukuOpen); });
    pickUp(fuku, IdFuku);
    pickUp(batItem, IdBat);
    // Not a plain `pickUp` like the other bat, because taking this one also swaps which locker gap
    // can be tapped.
    onTap(batItemTatekakeLeft, [this] { takeLeaningBat(); });
    pickUp(ukiwaItem, IdUkiwa);
    onDrop(doorRoom, IdBat, [this] {
        playSE("setitem");
        consumeDraggedItem();
        batTukkae->setActive(true);
        DoorRightObj->setActive(false);
    });
    onDrop(girlDefault, IdUkiwa, [this] { changeLook(*girlDefault, *girlUkiwa, "ukiwa"); });
    onDrop(girlDefault, IdFuku, [this] {
        changeLook(*girlDefault, *girlHenso, "henso");
        // The door is tested once, at the moment the clothes go on, so the bat has to be in place
        // beforehand. The look changes first either way.
        if (!batTukkae->activeSelf()) set(kOkorare);
    });
    // Adding the ring to the clothes does not test the door again.
    onDrop(girlHenso, IdUkiwa, [this] { changeLook(*girlHenso, *girlDebu, "debu"); });
    onDrop(girlUkiwa, IdFuku, [this] {
        changeLook(*girlUkiwa, *girlDebu, "debu");
        // The same test as for clothes put on first. Ring, then clothes, with no bat at the door:
        // the look becomes "debu" and `kOkorare` still fires.
        if (!batTukkae->activeSelf()) set(kOkorare);
    });
    onTap(startBtn, [this] {
        playSE("btn");
        startBtn->hide();
        // The full disguise outranks the bats: with `girlDebu` active their places don't matter.
        // In any other look, a bat still leaning on the left gives `kWalkCenter`, and a taken one
        // `kWalkLeft`.
        if (girlDebu->gameObject().activeSelf())
            set(kGirlDebu);
        else
            set(batItemTatekakeLeft->gameObject().activeSelf() ? kWalkCenter : kWalkLeft);
    });
}

void StageHenso::openLocker(RoomObjBtnCtrl& closed, RoomObjBtnCtrl& open) {
    playSE("openlocker");
    closed.gameObject().setActive(false);
    open.gameObject().setActive(true);
}

void StageHenso::changeLook(RoomObjBtnCtrl& from, RoomObjBtnCtrl& to, const std::string& look) {
    playSE("tanse");
    consumeDraggedItem();
    from.gameObject().setActive(false);
    to.gameObject().setActive(true);
    // Without a tween manager only the hop is skipped; the look still changes.
    if (auto* tweens = TweenManager::Instance()) tweens->JumpObject(&to.gameObject());
    changeAnimSprite(look);
}

void StageHenso::takeLeaningBat() {
    if (addItem(IdBat)) batItemTatekakeLeft->hide();
    // Whatever the bar said, the gap by the left locker opens up a moment later.
    lockerSukima->gameObject().setActive(false);
    // For this one second neither gap is active, so neither can be looked into.
    Tween::delayedCall(
        *this, 1.f, [this] { lockerSukimaLeft->gameObject().setActive(true); },
        /*realTime*/ true);
}

void StageHenso::GetUkiwa() {
    Tween::delayedCall(
        *this, 0.1f,
        [this] {
            // The gap can be looked into again after the ring was taken: there is no
            // second ring in it.
            if (!ukiwaItem->gameObject().activeSelf()) return;
            // The ring is hidden only if the bar took it. With no room it stays active, so a later
            // call passes the check above and tries again.
            if (addItem(IdUkiwa)) ukiwaItem->hide();
        },
        /*realTime*/ true);
}

// Each list is switched by its own comparison, so one call both hides the old look and shows the
// new one: "henso" after "ukiwa" turns the ring sprites off and the clothes sprites on. A name
// that matches none of the three hides every list.
void StageHenso::changeAnimSprite(std::string girlState) {
    auto showAll = [](const std::vector<Ref<GameObject>>& objects, bool on) {
        for (const auto& o : objects)
            if (o) o->setActive(on);
    };
    // No state name brings the default sprites back: the first change of look hides them, and the
    // looks only move forward from there.
    showAll(AnimSpritesDefault, false);
    showAll(AnimSpritesUkiwa, girlState == "ukiwa");
    showAll(AnimSpritesHenso, girlState == "henso");
    showAll(AnimSpritesDebu, girlState == "debu");
}

}  // namespace tricklet
