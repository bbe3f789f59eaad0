/*
 * Decides what a coin does at the crane game from the objects that are active at the moment of the
 * drop. The coin has three targets, and each of them ends in useCoin() with one trigger. The
 * extinguisher takes its own path to a trigger.
 */
#include "game/stages/StageUFO2.h"

#include "engine/data/Reflect.h"

namespace tricklet {

void StageUFO2::reflect(Reflect<StageUFO2>& r) {
    r.base<CraneStage>();
    r.required("coin", &StageUFO2::coin)
        .required("kyotai", &StageUFO2::kyotai)
        .required("girl", &StageUFO2::girl)
        .required("girlWatch", &StageUFO2::girlWatch)
        .required("mobSmall", &StageUFO2::mobSmall)
        .required("mobPlay", &StageUFO2::mobPlay)
        .required("shokakiIreClose", &StageUFO2::shokakiIreClose)
        .required("shokakiIreOpen", &StageUFO2::shokakiIreOpen)
        .required("shokaki", &StageUFO2::shokaki)
        .required("glassWare", &StageUFO2::glassWare)
        .required("animator", &StageUFO2::animator);
    r.sets(kMobSmall, kMobMiss, kGet, kMiss, kShokaki);
}

void StageUFO2::start() {
    pickUp(coin, Id100Yen);
    onTap(mobSmall, [this] { set(kMobSmall); });
    onTap(shokakiIreClose, [this] { shokakiIreOpen->show(); });
    pickUp(shokaki, IdShokaki);
    onDrop(mobPlay, Id100Yen, [this] { useCoin(kMobMiss); });
    onDrop(girl, Id100Yen, [this] { useCoin(girlsTry()); });
    // While mobPlay is active the cabinet counts as the boy's; otherwise the coin gets the same
    // answer as one dropped on the girl.
    onDrop(kyotai, Id100Yen,
           [this] { useCoin(mobPlay->gameObject().activeSelf() ? kMobMiss : girlsTry()); });
    onDrop(girlWatch, IdShokaki, [this] {
        playSE("setitem");
        consumeDraggedItem();
        set(kShokaki);
    });
}

// Worked out at each drop and not stored, so switching glassWare on changes the very next coin.
Trigger StageUFO2::girlsTry() const {
    return glassWare->activeSelf() ? kGet : kMiss;
}

void StageUFO2::useCoin(Trigger outcome) {
    playSE("setitem");
    consumeDraggedItem();
    set(outcome);
}

}  // namespace tricklet
