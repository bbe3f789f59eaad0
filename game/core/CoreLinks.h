#pragma once
#include <functional>
#include <string>
#include <vector>

namespace tricklet {

// What the stage code of core asks of the managers above it (sound, hints, analytics, stage
// select), by operation rather than by type, so that core includes nothing above it. The
// game's type list (game/GameTypes.cpp) connects them to the managers; where a link is empty,
// or its manager is not live, the operation does what it does with no such manager.
struct CoreLinks {
    // A sound effect by its ID.
    std::function<void(const std::string& soundID)> playSE;
    // Sound on when off, off when on.
    std::function<void()> toggleSound;
    // Whether the keeper of the hints is live (hintFlags needs it).
    std::function<bool()> hintsLive;
    // Which of the stage's hints the player has unlocked.
    std::function<std::vector<bool>(int stageID)> hintFlags;
    // The first clear, and the first completion, of a stage, for the analytics.
    std::function<void(int stageID)> logStageClear;
    std::function<void(int stageID)> logStageComplete;
    // Opens stage select over the stage screen (as the main scene starts).
    std::function<void()> showStageSelect;

    static CoreLinks& current();
};

}  // namespace tricklet
