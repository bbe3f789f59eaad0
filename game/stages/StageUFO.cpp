#include "game/stages/StageUFO.h"

#include "engine/core/Debug.h"
#include "engine/data/Reflect.h"
#include "engine/tween/Tween.h"

namespace tricklet {

namespace {
constexpr float kShakeSeconds = 0.5f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90;
constexpr float kHop = 10;
constexpr float kRollSeconds = 1;
constexpr float kTurnSeconds = 0.75f;
}  // namespace

void StageUFO::reflect(Reflect<StageUFO>& r) {
    r.base<CraneStage>();
    r.required("coin", &StageUFO::coin)
        .required("kyotai", &StageUFO::kyotai)
        .required("girl", &StageUFO::girl)
        .required("scatteredPos", &StageUFO::scatteredPos)
        .field("shakeStrength", &StageUFO::shakeStrength)
        .required("animator", &StageUFO::animator);
    r.call("shake", &StageUFO::shake);
    r.sets(kGet, kMiss);
}

void StageUFO::start() {
    if (!nuigurumi.empty() && nuigurumi[0])
        middle_ = nuigurumi[0]->rectTransform().anchoredPosition;
    pickUp(coin, Id100Yen);
    onTap(kyotai, [this] { shake(); });
    onDrop(girl, Id100Yen, [this] { giveCoin(); });
    onDrop(kyotai, Id100Yen, [this] { giveCoin(); });
}

// Every tap shakes the cabinet; a tap while no roll is under way also rolls the next
// animal in, until the last one is in the middle.
void StageUFO::shake() {
    playSE("ban");
    Tween::shakeAnchored(kyotai->rectTransform(), kShakeSeconds, shakeStrength, kShakeVibrato,
                         kShakeRandomness, false, true)
        .setLink(*this);
    const int animals = static_cast<int>(nuigurumi.size());
    if (touchCount >= animals - 1 || touchCount < 0 || !canDrop) return;
    roll();
}

void StageUFO::roll() {
    const size_t t = static_cast<size_t>(touchCount);
    GameObject* leaving = nuigurumi[t].get();
    GameObject* coming = nuigurumi[t + 1].get();
    if (!leaving || !coming || t >= scatteredPos.size() || !scatteredPos[t]) {
        Debug::logError(name() + ": no place for stuffed animal " + std::to_string(t));
        return;
    }
    canDrop = false;
    leaving->setAsFirstSibling();  // it rolls away behind the others
    // The next one comes to the middle, which is the same place every time, not wherever
    // the last arrival is on its way. Its landing, the later of its two moves, ends the
    // roll, so the next roll starts from animals at rest.
    RectTransform& in = coming->rectTransform();
    Tween::anchoredJump(in, middle_, kHop, 1, kRollSeconds).setLink(*this).onComplete([this] {
        canDrop = true;
        ++touchCount;
    });
    Tween::rotateBy(in, 90, kTurnSeconds, RotateMode::Beyond360).setLink(*this);
    RectTransform& out = leaving->rectTransform();
    Tween::anchoredJump(out, scatteredPos[t]->anchoredPosition, kHop, 1, kRollSeconds)
        .setLink(*this);
    Tween::rotateBy(out, 90, kTurnSeconds, RotateMode::Shortest).setLink(*this);
}

// The coin decides on the animal in the middle. Given during a roll, the roll is finished
// first, so the claw reaches for the animal the player saw arriving, and no late landing
// changes the count while the claw is at work.
void StageUFO::giveCoin() {
    settleAnimals();
    consumeDraggedItem();
    set(touchCount == 1 ? kGet : kMiss);
}

}  // namespace tricklet
