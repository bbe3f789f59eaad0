/*
 * Lets the player cover a hole with one of three items and then start the scene. coverPitfall()
 * swaps the hole for the matching object and records the outcome: gameOverNum for the branch and
 * cardboard, an animator bool for the moon. GameOverSheep() later reports the recorded number, so
 * the cover has to be settled before it is called.
 */
#include "game/stages/StageSheep.h"

#include "engine/data/Reflect.h"

namespace tricklet {

void StageSheep::reflect(Reflect<StageSheep>& r) {
    r.base<StageBase>();
    r.required("startBtn", &StageSheep::startBtn)
        .required("hole", &StageSheep::hole)
        .required("moon", &StageSheep::moon)
        .required("cardboard", &StageSheep::cardboard)
        .required("branch", &StageSheep::branch)
        .required("moonHole", &StageSheep::moonHole)
        .required("cardboardHole", &StageSheep::cardboardHole)
        .required("branchHole", &StageSheep::branchHole)
        .required("cardboardDrop", &StageSheep::cardboardDrop)
        .required("branchDrop", &StageSheep::branchDrop)
        .required("animator", &StageSheep::animator);
    r.call("GameOverSheep", &StageSheep::GameOverSheep);
    r.sets(kStart, kMoonDroped);
}

void StageSheep::start() {
    onTap(startBtn, [this] {
        playSE("btn");
        set(kStart);
        startBtn->hide();
    });
    pickUp(cardboard, IdCardboard);
    pickUp(branch, IdBranch);
    pickUp(moon, IdMoon);
    // One handler serves all three items, because they share the steps that close the hole.
    hole->OnDropItem().subscribe(*this, [this] { coverPitfall(); });
}

// The pitfall takes one cover and is gone. It looks at the item first: a hand that brings
// none of the three covers leaves it open, rather than closing it over nothing.
void StageSheep::coverPitfall() {
    // The item is identified before consumeDraggedItem(), so the branches below do not depend on
    // the drag state afterwards.
    const bool isBranch = isDragging(IdBranch);
    const bool isCardboard = isDragging(IdCardboard);
    const bool isMoon = isDragging(IdMoon);
    if (!isBranch && !isCardboard && !isMoon) return;
    hole->hide();
    playSE("tanse");
    consumeDraggedItem();
    if (isBranch) {
        branchHole->setActive(true);
        branchDrop->setActive(true);
        // Replaces the initial -1, which is what GameOverSheep() would otherwise pass on.
        gameOverNum = 0;
    } else if (isCardboard) {
        cardboardHole->setActive(true);
        cardboardDrop->setActive(true);
        gameOverNum = 0;
    } else {
        // gameOverNum is left untouched on this path.
        moonHole->setActive(true);
        set(kMoonDroped, true);
    }
}

void StageSheep::GameOverSheep() {
    gameOver(gameOverNum);
}

}  // namespace tricklet
