/*
 * Connects the taps of a sum puzzle to its animator triggers. Tapping the chalk sets chalkTouched,
 * and choose() reads it when button 0 is pressed to pick kClear or kPrunk; other indexes go to
 * kWrong whatever the flag says.
 */
#include "game/stages/StageKeisan.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "engine/tween/Tween.h"

namespace tricklet {

void StageKeisan::reflect(Reflect<StageKeisan>& r) {
    r.base<StageBase>();
    r.required("chalk", &StageKeisan::chalk)
        .required("answerPanel", &StageKeisan::answerPanel)
        .required("answer", &StageKeisan::answer)
        .required("answerNum", &StageKeisan::answerNum)
        .required("animator", &StageKeisan::animator);
    r.sets(kClear, kWrong, kPrunk);
}

void StageKeisan::start() {
    onTap(chalk, [this] { touchChalk(); });
    // The index is captured by value because the loop variable is gone by the time a click
    // arrives.
    for (std::size_t i = 0; i < answer.size(); ++i)
        answer[i]->OnClick().subscribe(*this, [this, i] { choose(i); });
}

// Every tap hops the chalk by the same offset again, off the edge it was balanced on.
void StageKeisan::touchChalk() {
    playSE("setitem");
    Tween::localJumpBy(chalk->rectTransform(), {100, -80}, 100, 1, 1);
    chalkTouched = true;
}

void StageKeisan::choose(std::size_t index) {
    playSE("btn");
    answerPanel->setActive(false);
    // A button with no matching entry here still reaches its ending below.
    if (index < answerNum.size()) answerNum[index]->setActive(true);
    if (index != 0)
        set(kWrong);
    else
        set(chalkTouched ? kClear : kPrunk);
}

void StageKeisan::resetStage() {
    // Undoes the hiding done in choose(), without which a new play would have no buttons.
    answerPanel->setActive(true);
    StageBase::resetStage();
}

}  // namespace tricklet
