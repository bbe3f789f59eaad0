#include "game/stages/StageBowling2.h"

#include "engine/core/RectTransform.h"
#include "engine/data/Reflect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphics.h"

namespace tricklet {

namespace {
constexpr float kRollSeconds = 1;
}  // namespace

void StageBowling2::reflect(Reflect<StageBowling2>& r) {
    r.base<StageBase>();
    r.required("girlTaiki", &StageBowling2::girlTaiki)
        .required("devcenTaiki", &StageBowling2::devcenTaiki)
        .required("bowls", &StageBowling2::bowls)
        .required("bomb", &StageBowling2::bomb)
        .required("rack", &StageBowling2::rack)
        .required("lighter", &StageBowling2::lighter)
        .required("kutuhimo", &StageBowling2::kutuhimo)
        .required("desk", &StageBowling2::desk)
        .required("pins", &StageBowling2::pins)
        .required("animator", &StageBowling2::animator);
    r.call("pinAction", &StageBowling2::pinAction);
    r.sets(kThrowDevcen, kThrowGirl, kHasBomb, kHasDoukasen, kThrowBomb, kBombMiss);
}

void StageBowling2::start() {
    for (const Ref<RoomObjBtnCtrl>& ball : bowls) {
        if (!ball) continue;
        bowlList.push_back(ball.get());
        onTap(ball, [this] { takeBall(); });
    }
    onDrop(rack, IdBowl, [this] { returnBall(); });
    onDrop(devcenTaiki, IdBowl, [this] {
        consumeDraggedItem();
        set(kThrowDevcen);
    });
    pickUp(bomb, IdBomb);
    pickUp(lighter, IdLighter);
    onDrop(desk, IdLighter, [this] {
        consumeDraggedItem();
        lighter->show();
    });
    pickUp(kutuhimo, IdKutuhimo);
    girlTaiki->OnDropItem().subscribe(*this, [this] { giveGirl(); });
}

// Whichever ball is tapped, the rack gives up its last one, so it always shows its first
// balls in order.
void StageBowling2::takeBall() {
    if (bowlList.empty() || !addItem(IdBowl)) return;
    bowlList.back()->hide();
    bowlList.pop_back();
    if (bowlList.empty() && !bombAppeared) uncoverBomb();
}

// A ball put back shows the rack's next free place; a full rack takes no more.
void StageBowling2::returnBall() {
    if (bowlList.size() >= bowls.size()) return;
    playSE("tanse");
    consumeDraggedItem();
    RoomObjBtnCtrl* ball = bowls[bowlList.size()].get();
    if (!ball) return;
    ball->show();
    bowlList.push_back(ball);
}

// The emptied rack lets the bomb roll out, and the balls' places move along with it.
void StageBowling2::uncoverBomb() {
    RectTransform& rect = bomb->rectTransform();
    Tween::moveLocalBy(rect, {-150, 0}, kRollSeconds).setLink(*this);
    Tween::rotateBy(rect, 90, kRollSeconds).setLink(*this);
    // Out in the open it can be picked up (hidden in the machine it took no taps).
    if (auto* image = bomb->gameObject().getComponent<Image>()) image->raycastTarget = true;
    for (const Ref<RoomObjBtnCtrl>& ball : bowls)
        if (ball) Tween::moveLocalBy(ball->rectTransform(), {-110, 0}, kRollSeconds).setLink(*this);
    bombAppeared = true;
}

void StageBowling2::giveGirl() {
    // While the second thrower stands ready, the girl leaves the lane to him.
    if (devcenTaiki->gameObject().activeSelf()) return;
    if (isDragging(IdBowl)) {
        consumeDraggedItem();
        set(kThrowGirl);
    } else if (isDragging(IdBomb)) {
        consumeDraggedItem();
        set(kHasBomb);
        hasBomb = true;
    } else if (isDragging(IdKutuhimo)) {
        consumeDraggedItem();
        if (hasBomb) {
            set(kHasDoukasen);
            hasDoukasen = true;
        } else {
            kutuhimo->show();  // no bomb yet: the lace goes back into her shoe
        }
    } else if (isDragging(IdLighter) && hasBomb) {
        playSE("setitem");
        consumeDraggedItem();
        set(hasDoukasen ? kThrowBomb : kBombMiss);
    }
}

void StageBowling2::pinAction() {
    scatter_.scatter(pins, *this);
}

}  // namespace tricklet
