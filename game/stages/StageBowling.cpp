/*
 * Turns taps and drops into animator triggers for the girl and two possible helpers. Taps travel
 * down a chain, `mob[0]` to `mob[2]` and then `macho`, each link enabling the next one's image.
 * Calling either helper clears `canHelp`, which closes the girl's drop and the tap on `tensai`.
 * The clips call back by the names registered in `reflect` to scatter the pins and change rooms.
 */
#include "game/stages/StageBowling.h"

#include "engine/core/Debug.h"
#include "engine/core/RectTransform.h"
#include "engine/data/Reflect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphics.h"

namespace tricklet {

namespace {
constexpr int kStageID = 4;
constexpr float kStepSeconds = 1;
}  // namespace

void StageBowling::reflect(Reflect<StageBowling>& r) {
    r.base<StageBase>();
    r.required("bowl", &StageBowling::bowl)
        .required("girlTaiki", &StageBowling::girlTaiki)
        .required("macho", &StageBowling::macho)
        .required("machoTaiki", &StageBowling::machoTaiki)
        .required("tensai", &StageBowling::tensai)
        .required("tensaiTaiki", &StageBowling::tensaiTaiki)
        .required("mob", &StageBowling::mob)
        .required("pins", &StageBowling::pins)
        .required("mobs", &StageBowling::mobs)
        .field("difMobs", &StageBowling::difMobs)
        .required("animator", &StageBowling::animator);
    r.call("pinAction", &StageBowling::pinAction)
        .call("changePrevRoom", &StageBowling::changePrevRoom);
    r.sets(kThrowGirl, kMacho, kThrowMacho, kTensai, kThrowTensai);
}

void StageBowling::start() {
    // The handlers below index `mob[0]` to `mob[2]` directly, so a list of two leaves the whole
    // stage unwired, the ball included.
    if (mob.size() < static_cast<size_t>(kCrowd)) {
        Debug::logError(name() + ": the crowd needs three members");
        return;
    }
    pickUp(bowl, IdBowl);
    onDrop(girlTaiki, IdBowl, [this] {
        // Tested before the ball is consumed, so a refused drop does not use it up.
        if (!canHelp) return;
        consumeDraggedItem();
        set(kThrowGirl);
    });
    // The crowd parts strictly in order: only the front one takes taps at first.
    onTap(mob[0], [this] { stepAside(0, 130, mob[1].get()); });
    onTap(mob[1], [this] { stepAside(1, -130, mob[2].get()); });
    onTap(mob[2], [this] { stepAside(2, 170, macho.get()); });
    onTap(macho, [this] {
        playSE("setitem");
        set(kMacho);
        canHelp = false;
    });
    onDrop(machoTaiki, IdBowl, [this] {
        consumeDraggedItem();
        set(kThrowMacho);
    });
    onTap(tensai, [this] {
        if (!canHelp) return;
        playSE("setitem");
        set(kTensai);
        canHelp = false;
    });
    onDrop(tensaiTaiki, IdBowl, [this] {
        consumeDraggedItem();
        set(kThrowTensai);
    });
}

// Taps move on at once, while the one-second slide is still running. `moved_` is set before the
// slide starts, so a repeated call cannot add a second shift: member 0 ends 130 to the side, not
// 260.
void StageBowling::stepAside(int i, float dx, RoomObjBtnCtrl* next) {
    if (moved_[i]) return;
    moved_[i] = true;
    Tween::moveLocalBy(mob[i]->rectTransform(), {dx, 0}, kStepSeconds).setLink(*this);
    receiveTaps(mob[i].get(), false);
    receiveTaps(next, true);
}

void StageBowling::receiveTaps(RoomObjBtnCtrl* object, bool on) {
    if (!object) return;
    if (auto* image = object->gameObject().getComponent<Image>()) image->raycastTarget = on;
}

void StageBowling::pinAction() {
    scatter_.scatter(pins, *this);
}

void StageBowling::changePrevRoom() {
    changeRoom(DirType::L);
}

void StageBowling::resetStage() {
    // Applies only once stage 4 counts as complete; until then the crowd's parent keeps the
    // position it has.
    if (mobs && isStageComplete(kStageID)) mobs->rectTransform().setLocalPosition(difMobs);
    StageBase::resetStage();
}

}  // namespace tricklet
