#include "game/flow/PreLoad.h"

#include "engine/core/SceneManager.h"
#include "engine/data/Reflect.h"

namespace tricklet {

TRICKLET_REGISTER(PreLoad);

void PreLoad::reflect(Reflect<PreLoad>&) {}

void PreLoad::start() {
    SceneManager::loadScene("Title");
}

}  // namespace tricklet
