#include "game/stages/Stage50m.h"

#include "engine/anim/Animator.h"
#include "engine/data/Reflect.h"

namespace tricklet {

void Stage50m::reflect(Reflect<Stage50m>& r) {
    r.base<StageBase>();
    r.required("startBtn", &Stage50m::startBtn)
        .required("jumpBtn", &Stage50m::jumpBtn)
        .required("hasami", &Stage50m::hasami)
        .required("tape", &Stage50m::tape)
        .required("bond", &Stage50m::bond)
        .required("tonkachi", &Stage50m::tonkachi)
        .required("tapeButton", &Stage50m::tapeButton)
        .required("buttonBond", &Stage50m::buttonBond)
        .required("animator", &Stage50m::animator)
        .required("getItemPanel", &Stage50m::getItemPanel);
    r.call("AnimButtonSteal", &Stage50m::AnimButtonSteal)
        .call("AnimClear", &Stage50m::AnimClear)
        .call("GameOver50m", &Stage50m::GameOver50m);
    r.sets(kRun, kJump, kHasami, kTonkachi, kSteal, kTape, kBond, kClear);
}

void Stage50m::start() {
    onTap(startBtn, [this] {
        playSE("btn");
        set(kRun);
    });
    onTap(jumpBtn, [this] {
        // A jump already in the air is not queued again.
        if (animator && !animator->isName(1, "jump")) set(kJump);
    });
    pickUp(hasami, IdHasami);
    pickUp(tape, IdTape);
    pickUp(bond, IdBond);
    pickUp(tonkachi, IdTonkachi);
    if (jumpBtn) jumpDrop = jumpBtn->OnDropItem().subscribe(*this, [this] { onJumpDrop(); });

    if (getItemPanel)
        getItemPanel->isShowing.subscribe(*this, [this](bool showing) { freezeRace(showing); });
}

// The panel's own flag says when it opens and closes, but its object can also be put away
// by whatever takes the screen over, and the flag says nothing then; so the race is also
// compared with the panel every frame. A freeze this script made never outlives the panel,
// the script being switched off or the stage being left.
void Stage50m::update() {
    const bool open = panelOpen();
    if (open != frozeRace) freezeRace(open);
}

void Stage50m::onDisable() {
    freezeRace(false);
}

bool Stage50m::panelOpen() const {
    return getItemPanel && getItemPanel->isShowing.value() &&
           getItemPanel->gameObject().activeInHierarchy();
}

// Only a freeze this script made is undone, and to the speed the race had before it.
void Stage50m::freezeRace(bool frozen) {
    if (!animator || frozen == frozeRace) return;
    frozeRace = frozen;
    if (frozen) {
        speedBeforeFreeze = animator->speed;
        animator->speed = 0.0f;
    } else {
        animator->speed = speedBeforeFreeze;
    }
}

void Stage50m::onJumpDrop() {
    if (isDragging(IdHasami)) {
        consumeDraggedItem();
        gameOverNum = 1;
        set(kHasami);
        endJumpDrops();
    } else if (isDragging(IdBond)) {
        consumeDraggedItem();
        buttonBond->setActive(true);
        endJumpDrops();
    } else if (isDragging(IdTape)) {
        consumeDraggedItem();
        tapeButton->setActive(true);
        endJumpDrops();
    } else if (isDragging(IdTonkachi)) {
        consumeDraggedItem();
        gameOverNum = 2;
        set(kTonkachi);
        endJumpDrops();
    }
}

void Stage50m::endJumpDrops() {
    jumpDrop.dispose();
}

void Stage50m::AnimButtonSteal() {
    endJumpDrops();
    if (buttonBond && buttonBond->activeSelf()) {
        set(kBond);
    } else if (tapeButton && tapeButton->activeSelf()) {
        set(kTape);
    } else if (jumpBtn && jumpBtn->gameObject().activeSelf()) {
        set(kSteal);
    }
}

void Stage50m::AnimClear() {
    set(kClear);
}

void Stage50m::GameOver50m() {
    gameOver(gameOverNum);
}

}  // namespace tricklet
