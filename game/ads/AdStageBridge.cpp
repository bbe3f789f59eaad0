#include "game/ads/AdStageBridge.h"

#include "engine/core/Debug.h"
#include "game/core/StageManager.h"

// The one place the ad code reaches the stage manager. StageManager::Instance() logs
// "StageManager is nothing" by itself when no stage screen is loaded.

namespace tricklet::AdStageBridge {

namespace {
std::function<int()>& stageSource() {
    static std::function<int()> fn;
    return fn;
}
std::function<bool()>& playingSource() {
    static std::function<bool()> fn;
    return fn;
}
std::function<void()>& noZaikoSink() {
    static std::function<void()> fn;
    return fn;
}
}  // namespace

int crntStageID() {
    if (stageSource()) return stageSource()();
    StageManager* stages = StageManager::Instance();
    return stages ? stages->CrntStageID() : -1;
}

bool stageBeingPlayed() {
    if (playingSource()) return playingSource()();
    if (stageSource() || noZaikoSink()) return false;
    return StageManager::HasInstance() && StageManager::Instance()->HasStage();
}

void showNoZaikoPanel() {
    if (noZaikoSink()) {
        noZaikoSink()();
        return;
    }
    if (StageManager* stages = StageManager::Instance()) stages->showNoZaikoPanel();
}

void standIn(std::function<int()> crnt, std::function<void()> noZaiko,
             std::function<bool()> playing) {
    stageSource() = std::move(crnt);
    noZaikoSink() = std::move(noZaiko);
    playingSource() = std::move(playing);
}

}  // namespace tricklet::AdStageBridge
