/*
 * Counts the baits given at the pond and lets the count choose which animator trigger is set.
 * start() ties the bait to two targets, the pond and the river, and only the pond moves the count
 * on. Result() comes last, called by name from the landing clip, and ends the stage.
 */
#include "game/stages/StageTuri.h"

#include "engine/data/Reflect.h"

namespace tricklet {

void StageTuri::reflect(Reflect<StageTuri>& r) {
    r.base<StageBase>();
    r.required("girlLeft", &StageTuri::girlLeft)
        .required("girlCenter", &StageTuri::girlCenter)
        .required("girlRight", &StageTuri::girlRight)
        .field("esas", &StageTuri::esas)
        .field("nagagutus", &StageTuri::nagagutus)
        .field("akikans", &StageTuri::akikans)
        .required("sakana", &StageTuri::sakana)
        .required("girlTureta", &StageTuri::girlTureta)
        .field("girlGakkari", &StageTuri::girlGakkari)
        .required("girlSakana", &StageTuri::girlSakana)
        .required("girlResult", &StageTuri::girlResult)
        .required("clearImage", &StageTuri::clearImage)
        .field("esaCount", &StageTuri::esaCount)
        .required("animator", &StageTuri::animator);
    r.call("Result", &StageTuri::Result);
    r.sets(kCast, kSakana, kHage);
}

void StageTuri::start() {
    for (const auto& esa : esas) pickUp(esa, IdEsa);
    onDrop(girlLeft, IdEsa, [this] { baitAtPond(); });
    onDrop(girlCenter, IdEsa, [this] {
        consumeDraggedItem();
        set(kHage);
    });
}

// The first bait only brings up junk; the second clears the junk away and hooks the fish.
// Any later bait is used up without a reaction.
void StageTuri::baitAtPond() {
    consumeDraggedItem();
    if (esaCount == 0) {
        set(kCast);
    } else if (esaCount == 1) {
        for (const auto& boot : nagagutus)
            if (boot) boot->setActive(false);
        for (const auto& can : akikans)
            if (can) can->setActive(false);
        sakana->setActive(true);
        set(kSakana);
    }
    // Raised after the test, so the first bait sees 0 and casts, the second sees 1 and hooks the
    // fish, and a third sees 2 and matches neither branch.
    ++esaCount;
}

void StageTuri::Result() {
    // The animator is stopped first, so that no clip can set these objects again after the changes
    // below.
    animator->setEnabled(false);
    girlTureta->setActive(false);
    girlResult->setActive(false);
    clearImage->sprite = girlSakana->sprite;
    stageClear();
}

}  // namespace tricklet
