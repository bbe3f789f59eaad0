/*
 * Ties the taps, drops and presses of the trampoline stage to animator parameters. start()
 * connects each control once; after that the handlers set triggers and bools, use up items and
 * switch pictures. A press turns the start bool on and StartOff() turns it off again, while the
 * hole and umbrella bools, once true, are not reset here.
 */
#include "game/stages/StageTrampoline.h"

#include "engine/data/Reflect.h"
#include "engine/ui/Graphics.h"

namespace tricklet {

void StageTrampoline::reflect(Reflect<StageTrampoline>& r) {
    r.base<StageBase>();
    r.required("startBtn", &StageTrampoline::startBtn)
        .required("scoop", &StageTrampoline::scoop)
        .required("kusa", &StageTrampoline::kusa)
        .required("tuchiOku", &StageTrampoline::tuchiOku)
        .required("tuchiTemae", &StageTrampoline::tuchiTemae)
        .required("kasa", &StageTrampoline::kasa)
        .required("girl", &StageTrampoline::girl)
        .required("girlJumpKasa", &StageTrampoline::girlJumpKasa)
        .required("kasaGirlShagami", &StageTrampoline::kasaGirlShagami)
        .required("kasaGirlFuttobi", &StageTrampoline::kasaGirlFuttobi)
        .required("animator", &StageTrampoline::animator);
    r.call("StartOff", &StageTrampoline::StartOff);
    r.sets(kStart, kScoopItem, kScoopOku, kScoopTemae, kHole, kKasa);
}

void StageTrampoline::start() {
    pickUp(scoop, IdScoop);
    pickUp(kasa, IdKasa);
    onDrop(girl, IdKasa, [this] { giveUmbrella(); });
    onTap(kusa, [this] { searchBushes(); });
    onDrop(tuchiOku, IdScoop, [this] {
        consumeDraggedItem();
        set(kScoopOku);
    });
    // Either patch uses up the shovel, but this one also sets a bool: the trigger is spent once,
    // the bool stays true afterwards.
    onDrop(tuchiTemae, IdScoop, [this] {
        consumeDraggedItem();
        set(kScoopTemae);
        set(kHole, true);
    });
    // The finger going down is enough: the girl jumps whether it is held or lifted at once.
    startBtn->OnDown().subscribe(*this, [this] { set(kStart, true); });
}

// The bushes are searched once: the picture that was tapped stops catching taps.
void StageTrampoline::searchBushes() {
    const GameObject* bushes = &kusa->gameObject();
    // front() on an empty list is undefined, so the list is checked first; only the first child is
    // searched.
    if (!bushes->children().empty())
        if (auto* picture = bushes->children().front()->getComponentInChildren<Image>())
            picture->raycastTarget = false;
    set(kScoopItem);
}

void StageTrampoline::giveUmbrella() {
    playSE("setitem");
    consumeDraggedItem();
    set(kKasa, true);
    girlJumpKasa->setActive(true);
    // Only the Image is switched off, so the girl's object itself stays active.
    if (auto* picture = girl->gameObject().getComponent<Image>()) picture->setEnabled(false);
    kasaGirlShagami->setActive(true);
    kasaGirlFuttobi->setActive(true);
}

void StageTrampoline::StartOff() {
    set(kStart, false);
}

}  // namespace tricklet
