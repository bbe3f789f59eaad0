#include "game/core/StageBase.h"

#include "engine/data/Reflect.h"
#include "game/ads/FirebaseManager.h"
#include "game/core/CameraManager.h"
#include "game/core/StageManager.h"
#include "game/panels/ClearPanelCtrl.h"
#include "game/panels/GameOverPanelCtrl.h"

namespace tricklet {

TRICKLET_REGISTER(StageBase);

void StageBase::reflect(Reflect<StageBase>& r) {
    r.field("rooms", &StageBase::rooms)
        .field("initRoomIndex", &StageBase::initRoomIndex)
        .field("crntRoomIndex", &StageBase::crntRoomIndex);
    r.call("stageClear", &StageBase::stageClear)
        .call("gameOver", &StageBase::gameOver)
        .call("animDone", &StageBase::animDone)
        .call("playSE", &StageBase::playSE)
        .call("resetStage", &StageBase::resetStage)
        .call("changeNextRoom", &StageBase::changeNextRoom)
        .call("Event", &StageBase::Event);
}

void StageBase::awake() {
    thisRT = Ref<RectTransform>(&rectTransform());
}

void StageBase::resetStage() {
    crntRoomIndex = initRoomIndex;
    if (rooms.empty()) return;
    if (initRoomIndex < 0 || initRoomIndex >= static_cast<int>(rooms.size()) ||
        !rooms[initRoomIndex]) {
        Debug::log(name() + ": initRoomIndex " + std::to_string(initRoomIndex) + " names no room");
        return;
    }
    auto* camera = CameraManager::Instance();
    if (camera && thisRT) camera->moveCam(*thisRT, *rooms[initRoomIndex]);
}

void StageBase::stageClear() {
    auto* manager = StageManager::Instance();
    if (!manager) return;
    bool isClearFirstTime = false, isCompFirstTime = false;
    manager->saveClearData(isClearFirstTime, isCompFirstTime);
    if (isClearFirstTime) {
        if (auto* firebase = FirebaseManager::Instance.get())
            firebase->logStageClear(manager->CrntStageID());
    }
    if (manager->clearPanel) manager->clearPanel->showPanel(isClearFirstTime);
}

void StageBase::gameOver(int gameOverID) {
    auto* manager = StageManager::Instance();
    if (!manager) return;
    const bool isComplete = manager->saveGameOverData(gameOverID);
    if (isComplete) {
        if (auto* firebase = FirebaseManager::Instance.get())
            firebase->logStageComplete(manager->CrntStageID());
    }
    if (manager->gameOverPanel) manager->gameOverPanel->setPanel(true, isComplete);
}

void StageBase::animDone(std::string name) {
    if (auto* manager = StageManager::Instance(); manager && manager->overlayPanel)
        manager->overlayPanel->setActive(false);
    OnAnimDoneSbj.onNext(name);
}

void StageBase::playSE(std::string soundID) {
    if (auto* manager = StageManager::Instance()) manager->playSE(soundID);
}

void StageBase::changeNextRoom() {
    if (auto* manager = StageManager::Instance()) manager->changeRoom(DirType::R);
}

void StageBase::Event(std::string message) {
    Debug::log("Event: " + message);
}

}  // namespace tricklet
