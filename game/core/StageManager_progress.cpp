// What a stage's outcome leaves behind in the preference store.
#include <fmt/format.h>

#include <cmath>

#include "engine/prefs/PlayerPrefs.h"
#include "game/core/ProgressKeys.h"
#include "game/core/StageManager.h"

namespace tricklet {

StageManager::ClearResult StageManager::saveClearData() {
    const int id = crntStageID;
    // The clear and the stage it opens are stored together or not at all: a clear kept
    // without its unlock would leave the next stage locked until this one is replayed.
    PlayerPrefs::Batch batch;
    ClearResult result;
    result.isClearFirstTime = !PlayerPrefs::hasKey(ProgressKeys::clear(id));
    if (result.isClearFirstTime) PlayerPrefs::setInt(ProgressKeys::clear(id), 1);

    int next = id + 1;
    if (next >= static_cast<int>(StageGameOverCount.size()))
        next = static_cast<int>(StageGameOverCount.size()) - 1;
    if (PlayerPrefs::getInt(ProgressKeys::kPlayOkStage, 0) < next) {
        PlayerPrefs::setInt(ProgressKeys::kPlayOkStage, next);
        Debug::log("nextStageID:" + std::to_string(next));
    }
    // Stage 0 has no game-over ending: its clear alone completes it.
    if (id == 0) PlayerPrefs::setInt(ProgressKeys::complete(0), 1);
    return result;
}

bool StageManager::saveGameOverData(int gameOverID) {
    Debug::log("stage:" + std::to_string(crntStageID) + " gameOver:" + std::to_string(gameOverID) +
               " called");
    // -1 is an ending that counts for nothing: it must not complete a stage either, which a
    // stage without game-over endings (stage 0's place in a variant's scene) otherwise would.
    if (gameOverID == -1) return false;
    if (!PlayerPrefs::hasKey(ProgressKeys::gameOver(crntStageID, gameOverID)))
        PlayerPrefs::setInt(ProgressKeys::gameOver(crntStageID, gameOverID), 1);
    return checkComplete();
}

bool StageManager::checkComplete() {
    if (PlayerPrefs::hasKey(ProgressKeys::complete(crntStageID))) return false;
    // Outside the stage table (no stage started) there is no ending count to complete.
    if (crntStageID < 0 || crntStageID >= static_cast<int>(StageGameOverCount.size())) return false;
    const int count = StageGameOverCount[crntStageID];
    for (int k = 0; k < count; ++k)
        if (!PlayerPrefs::hasKey(ProgressKeys::gameOver(crntStageID, k))) return false;
    PlayerPrefs::setInt(ProgressKeys::complete(crntStageID), 1);
    Debug::log("stage:" + std::to_string(crntStageID) + " completed!");
    return true;
}

bool StageManager::GetClearFlag(int stageID) const {
    return PlayerPrefs::hasKey(ProgressKeys::clear(stageID));
}

bool StageManager::GetGameOverFlag(int stageID, int gameOverID) const {
    return PlayerPrefs::hasKey(ProgressKeys::gameOver(stageID, gameOverID));
}

bool StageManager::GetCompleteFlag(int stageID) const {
    return PlayerPrefs::hasKey(ProgressKeys::complete(stageID));
}

int StageManager::GetCompleteFlagNum() const {
    int n = 0;
    for (int i = 0; i <= 21; ++i) n += GetCompleteFlag(i) ? 1 : 0;
    return n;
}

void StageManager::CanPlayAllStages() {
    PlayerPrefs::setInt(ProgressKeys::kPlayOkStage, 21);
}

void StageManager::Complete20Stages() {
    for (int i = 0; i <= 18; ++i) {
        PlayerPrefs::setInt(ProgressKeys::kPlayOkStage, 19);
        PlayerPrefs::setInt(ProgressKeys::complete(i), 1);
    }
}

int StageManager::GetCompleteRate() {
    int count = 0;
    for (int i = 0; i < kStageCount; ++i)
        count += PlayerPrefs::hasKey(ProgressKeys::complete(i)) ? 1 : 0;
    const float rate = static_cast<float>(count) / 20.f * 100.f;
    Debug::log(fmt::format("rate:{}", rate));
    return static_cast<int>(std::nearbyint(rate));  // halves to the even neighbour
}

}  // namespace tricklet
