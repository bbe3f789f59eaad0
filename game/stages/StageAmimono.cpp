/*
 * Runs a knitting stage in which the item dropped on the girl decides the ending. dropOnGirl uses
 * up the dragged item, repaints the sweater for a coloured ball, sets a flag for the ball used and
 * fires the animation triggers. When a clip ends, onAnimDone reads those flags to choose between
 * clearing the stage and one of two game overs, so the flags carry the choice from the drop to the
 * end of the animation.
 */
#include "game/stages/StageAmimono.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

namespace tricklet {

void StageAmimono::reflect(Reflect<StageAmimono>& r) {
    r.base<StageBase>();
    r.field("sweaterBlueList", &StageAmimono::sweaterBlueList)
        .field("sweaterBrownList", &StageAmimono::sweaterBrownList)
        .required("sweaterGameObject", &StageAmimono::sweaterGameObject)
        .required("itodamaToString", &StageAmimono::itodamaToString)
        .field("itodamaSpriteList", &StageAmimono::itodamaSpriteList)
        .required("itodamaItemWhite", &StageAmimono::itodamaItemWhite)
        .required("itodamaItemBlue", &StageAmimono::itodamaItemBlue)
        .required("itodamaItemBrown", &StageAmimono::itodamaItemBrown)
        .required("coffeeCupItem", &StageAmimono::coffeeCupItem)
        .required("girlStandBy", &StageAmimono::girlStandBy)
        .required("animator", &StageAmimono::animator);
    r.sets(kCoffee, kIdle, kItodamaDrop, kCoffeeDrink, kItodamaBrown);
}

void StageAmimono::start() {
    pickUp(itodamaItemWhite, IdItodamaWhite);
    // The white ball is both an item to pick up and a place to drop on: the filled cup fires
    // kCoffee here, but kCoffeeDrink when it is dropped on the girl.
    onDrop(itodamaItemWhite, IdCoffeeCupFilled, [this] {
        consumeDraggedItem();
        set(kCoffee);
    });
    pickUp(itodamaItemBrown, IdItodamaBrown);
    pickUp(coffeeCupItem, IdCoffeeCupFilled);
    girlStandBy->OnDropItem().subscribe(*this, [this] { dropOnGirl(); });
    OnAnimDone().subscribe(*this, [this](const std::string& name) { onAnimDone(name); });
}

void StageAmimono::dropOnGirl() {
    if (!isDraggingAny()) return;  // a drop with nothing dragged
    set(kIdle);
    if (isDragging(IdItodamaWhite)) {
        consumeDraggedItem();
        whiteDropped = true;
        set(kItodamaDrop);
    } else if (isDragging(IdItodamaBlue)) {
        consumeDraggedItem();
        // The number is the ball's place in itodamaSpriteList: 1 for blue here, 2 for brown below.
        knitWith(sweaterBlueList, 1);
        blueDropped = true;
        set(kItodamaDrop);
    } else if (isDragging(IdItodamaBrown)) {
        consumeDraggedItem();
        knitWith(sweaterBrownList, 2);
        brownDropped = true;
        set(kItodamaBrown, true);
        set(kItodamaDrop);
    } else if (isDragging(IdCoffeeCupFilled)) {
        consumeDraggedItem();
        set(kCoffeeDrink);
    }
}

// The white ball keeps the scene's own (white) pictures; the others repaint every piece.
void StageAmimono::knitWith(const std::vector<std::string>& sweater, std::size_t ballSprite) {
    // Stops at the shorter of the two lists, so pieces without a new picture keep the one they
    // have.
    for (std::size_t i = 0; i < sweaterGameObject.size() && i < sweater.size(); ++i)
        sweaterGameObject[i]->sprite = sweater[i];
    if (ballSprite < itodamaSpriteList.size())
        itodamaToString->sprite = itodamaSpriteList[ballSprite];
}

void StageAmimono::onAnimDone(const std::string& name) {
    // The clip's name is not enough by itself: "clear" counts only once the brown ball was
    // dropped, and "gameover" gives ending 0 for white and 1 for blue.
    if (name == "clear" && brownDropped) {
        stageClear();
        // Index 3 is the fourth piece, so the list needs more than three entries before it can be
        // switched off.
        if (sweaterGameObject.size() > 3) sweaterGameObject[3]->setEnabled(false);
    } else if (name == "gameover") {
        if (whiteDropped) gameOver(0);
        if (blueDropped) gameOver(1);
    }
}

}  // namespace tricklet
