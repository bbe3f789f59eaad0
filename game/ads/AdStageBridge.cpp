#include "game/ads/AdStageBridge.h"

#include "engine/core/Debug.h"

// STAGE MANAGER HOOK: the stage manager (game/core/StageManager.h) is being written
// alongside the ads; until it lands these answer as if no stage screen were loaded.
// Once it exists: return StageManager::Instance()->CrntStageID and call
// StageManager::Instance()->showNoZaikoPanel() below (Instance logs "StageManager is
// nothing" by itself when the stage screen is not loaded).

namespace tricklet::AdStageBridge {

namespace {
std::function<int()>& stageSource() {
    static std::function<int()> fn;
    return fn;
}
std::function<void()>& noZaikoSink() {
    static std::function<void()> fn;
    return fn;
}
}  // namespace

int crntStageID() {
    if (stageSource()) return stageSource()();
    return -1;
}

void showNoZaikoPanel() {
    if (noZaikoSink()) {
        noZaikoSink()();
        return;
    }
    Debug::logError("StageManager is nothing");
}

void standIn(std::function<int()> crnt, std::function<void()> noZaiko) {
    stageSource() = std::move(crnt);
    noZaikoSink() = std::move(noZaiko);
}

}  // namespace tricklet::AdStageBridge
