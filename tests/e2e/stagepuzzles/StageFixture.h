#pragma once
#include "tests/e2e/earlystages/EarlyStageFixture.h"

namespace tricklet {

// A stage of the shipped main scene, started at once and played once the mission banner and
// the house banner over the item bar have gone by themselves.
struct StageScene : EarlyStage {
    explicit StageScene(int stageID) : EarlyStage(stageID) {
        start(stageID);
        player.advance(5);
    }
    template <class T>
    T& script() {
        return *dynamic_cast<T*>(manager().crntStagePtr());
    }
};

}  // namespace tricklet
