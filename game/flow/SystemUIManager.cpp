#include "game/flow/SystemUIManager.h"

#include "engine/core/SceneManager.h"
#include "engine/data/Reflect.h"
#include "game/flow/StageSelectPanelCtrl.h"

namespace tricklet {

TRICKLET_REGISTER(SystemUIManager);

void SystemUIManager::reflect(Reflect<SystemUIManager>& r) {
    r.base<SingletonBehaviour<SystemUIManager>>();
    r.field("stageSelectPanel", &SystemUIManager::stageSelectPanel);
}

void SystemUIManager::Init() { SceneManager::dontDestroyOnLoad(&gameObject()); }

}  // namespace tricklet
