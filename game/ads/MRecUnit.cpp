/*
 * Wraps one medium-rectangle ad unit, whose id and position come from the derived class.
 * InitializeMRecAds has to run before the show and hide calls.
 */
#include "game/ads/MRecUnit.h"

#include "engine/core/Debug.h"
#include "engine/data/Reflect.h"

namespace tricklet {

void MRecUnit::reflect(Reflect<MRecUnit>& r) {
    r.call("InitializeMRecAds", &MRecUnit::InitializeMRecAds)
        .call("ShowRectangle", &MRecUnit::ShowRectangle)
        .call("HideRectangle", &MRecUnit::HideRectangle);
}

void MRecUnit::InitializeMRecAds() {
    Debug::log("れくたん！");
    AdSdk::current().createMRec(mrecAdUnitId, position_);
    // Hiding it straight after creation keeps the rectangle off the screen until ShowRectangle is
    // called.
    AdSdk::current().hideMRec(mrecAdUnitId);
}

void MRecUnit::ShowRectangle() {
    AdSdk::current().showMRec(mrecAdUnitId);
}

void MRecUnit::HideRectangle() {
    AdSdk::current().hideMRec(mrecAdUnitId);
}

}  // namespace tricklet
