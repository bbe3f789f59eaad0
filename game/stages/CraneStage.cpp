/*
 * Moves the prize of a crane game to the claw and then to the boy. Both operations go through
 * handTo, which finds the animal by touchCount, ends the tweens on all the animals, reparents the
 * prize and eases it to the holder's origin. touchCount is only read here, so both moves take the
 * same animal as long as it stays unchanged between them.
 */
#include "game/stages/CraneStage.h"

#include "engine/core/Debug.h"
#include "engine/core/RectTransform.h"
#include "engine/data/Reflect.h"
#include "engine/tween/Tween.h"

namespace tricklet {

namespace {
// The claw's grip pulls the animal in at once; the boy takes it in a moment.
constexpr float kIntoClaw = 0.15f;
constexpr float kIntoArms = 0.4f;
}  // namespace

void CraneStage::reflect(Reflect<CraneStage>& r) {
    r.base<StageBase>();
    r.required("nuigurumi", &CraneStage::nuigurumi)
        .required("catchTarget", &CraneStage::catchTarget)
        .required("boy", &CraneStage::boy)
        .field("touchCount", &CraneStage::touchCount);
    r.call("changeNuigurumiParentToUFO", &CraneStage::changeNuigurumiParentToUFO)
        .call("changeNuigurumiParentToBoy", &CraneStage::changeNuigurumiParentToBoy);
}

GameObject* CraneStage::prize() const {
    if (touchCount < 0 || touchCount >= static_cast<int32_t>(nuigurumi.size())) return nullptr;
    return nuigurumi[static_cast<size_t>(touchCount)].get();
}

void CraneStage::settleAnimals() {
    for (const Ref<GameObject>& animal : nuigurumi)
        if (animal) Tween::killTweensOf(*animal, true);
}

void CraneStage::changeNuigurumiParentToUFO() {
    handTo(catchTarget.get(), kIntoClaw);
}

void CraneStage::changeNuigurumiParentToBoy() {
    handTo(boy.get(), kIntoArms);
}

void CraneStage::handTo(GameObject* holder, float settleSeconds) {
    GameObject* animal = prize();
    if (!animal || !holder) {
        Debug::logError(name() + ": no stuffed animal " + std::to_string(touchCount) +
                        " to hand over");
        return;
    }
    // Must come before setParent: a tween still carrying the animal would go on moving it under
    // its new parent, against the two tweens started below.
    settleAnimals();
    animal->setParent(holder, true);
    // From where it was on screen into the holder's grip, upright.
    RectTransform& rect = animal->rectTransform();
    Tween::moveLocal(rect, {0, 0}, settleSeconds).setLink(*this);
    Tween::rotate(rect, 0, settleSeconds).setLink(*this);
}

}  // namespace tricklet
