#include "game/flow/PreLoad.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Reflect.h"
#include "engine/render/RenderSystem.h"
#include "game/flow/SystemUIManager.h"

namespace tricklet {

namespace {
// The stage the next start-up goes to (-1: the title), one per runtime.
struct StartRequest {
    int stage = -1;
};
int& requestedStage() {
    return Runtime::current().state<StartRequest>().stage;
}
}  // namespace

void PreLoad::reflect(Reflect<PreLoad>&) {}

void PreLoad::startOnStage(int stageID) {
    requestedStage() = stageID;
}

bool PreLoad::stageStarting() {
    if (requestedStage() >= 0) return true;
    return SystemUIManager::HasInstance() && SystemUIManager::Instance()->IsTransitioning();
}

void PreLoad::start() {
    const int stageID = requestedStage();
    requestedStage() = -1;
    if (stageID < 0) {
        SceneManager::loadScene(kTitle);
        // The title is the first picture, which waits for its rasters: they are asked for
        // now, to be made while the rest of this frame runs (unless the front end asked
        // for them already).
        RenderSystem::warmSceneOnce(kTitle);
        return;
    }
    if (auto* systemUI = SystemUIManager::Instance()) {
        systemUI->gotoStageWithFade(stageID);
        return;
    }
    SceneManager::loadScene(kTitle);
}

}  // namespace tricklet
