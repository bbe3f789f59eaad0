/*
 * Builds the storage names that depend on a stage: clear(3) gives STAGE3_Clear and gameOver(3, 1)
 * gives STAGE3_GAMEOVER_1.
 */
#include "game/core/ProgressKeys.h"

namespace tricklet::ProgressKeys {

std::string clear(int stageID) {
    return "STAGE" + std::to_string(stageID) + "_Clear";
}

std::string gameOver(int stageID, int gameOverID) {
    return "STAGE" + std::to_string(stageID) + "_GAMEOVER_" + std::to_string(gameOverID);
}

std::string complete(int stageID) {
    return "STAGE" + std::to_string(stageID) + "_Complete";
}

}  // namespace tricklet::ProgressKeys
