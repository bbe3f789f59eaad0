#include "game/flow/OwnStageStart.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Reflect.h"
#include "game/core/StageManager.h"
#include "game/flow/SystemUIManager.h"

namespace tricklet {

void OwnStageStart::reflect(Reflect<OwnStageStart>& /*r*/) {}

// On the first frame rather than in start(): the stage manager's own start has run by then.
void OwnStageStart::update() {
    if (checked_) return;
    checked_ = true;
    auto* manager = StageManager::HasInstance() ? StageManager::Instance() : nullptr;
    if (manager && !manager->HasStage()) manager->startStage(0);
}

void retryLiveStage() {
    if (SystemUIManager::HasInstance())
        SystemUIManager::Instance()->gotoStageWithFade(StageManager::LiveStageID());
    else if (const Scene* scene = SceneManager::activeScene())
        SceneManager::loadScene(scene->name());
}

}  // namespace tricklet
