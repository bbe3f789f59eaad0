/*
 * Keeps a single instance for other code to reach and offers two reporting calls with empty
 * bodies, so a cleared stage reaches them and goes no further.
 */
#include "game/ads/FirebaseManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Reflect.h"

namespace tricklet {

void FirebaseManager::reflect(Reflect<FirebaseManager>& r) {
    r.field("isEasyMode", &FirebaseManager::isEasyMode);
    r.call("logStageClear", &FirebaseManager::logStageClear)
        .call("logStageComplete", &FirebaseManager::logStageComplete);
}

void FirebaseManager::awake() {
    // The first to wake takes Instance; a later copy destroys its own game object.
    if (!Instance)
        Instance = Ref<FirebaseManager>(this);
    else if (Instance.get() != this)
        destroy(&gameObject());
    SceneManager::dontDestroyOnLoad(&gameObject());
}

void FirebaseManager::logStageClear(int /*stageID*/) {}

void FirebaseManager::logStageComplete(int /*stageID*/) {}

}  // namespace tricklet
