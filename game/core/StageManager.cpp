/*
 * Runs one stage at a time. startStage removes the stage before it, places the new one from its
 * prefab under stageArea, resets it, and then brings the mission texts, arrows and item slots in
 * line with it. The rest works on crntStage, which is null between stages, so the room methods
 * return early then. Sound, hints and stage select are reached through CoreLinks, and most scene
 * references may be unset, in which case that part is skipped.
 */
#include "game/core/StageManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/PrefabField.h"
#include "engine/data/Reflect.h"
#include "game/core/ButtonLook.h"
#include "game/core/CameraManager.h"
#include "game/core/CoreLinks.h"
#include "game/core/EndingOnlyRoom.h"
#include "game/core/GetItemPanelCtrl.h"
#include "game/core/ItemBtnCtrl.h"
#include "game/core/LanguageRule.h"
#include "game/core/StageBase.h"

namespace tricklet {

void StageManager::reflect(Reflect<StageManager>& r) {
    r.base<SingletonBehaviour<StageManager>>();
    r.field("menuBtn", &StageManager::menuBtn)
        .field("hintBtn", &StageManager::hintBtn)
        .field("roomMoveButtons", &StageManager::roomMoveButtons)
        .field("LBtn", &StageManager::LBtn)
        .field("RBtn", &StageManager::RBtn)
        .field("itemBtns", &StageManager::itemBtns)
        .field("DraggedItemImg", &StageManager::DraggedItemImg)
        .field("overlayPanel", &StageManager::overlayPanel)
        .field("clearPanel", &StageManager::clearPanel)
        .field("gameOverPanel", &StageManager::gameOverPanel)
        .field("stageList", &StageManager::stageList)
        .required("stageArea", &StageManager::stageArea)
        .field("menuPanel", &StageManager::menuPanel)
        .field("getItemPanel", &StageManager::getItemPanel)
        .field("commonOkPanel", &StageManager::commonOkPanel)
        .field("hintListPanel", &StageManager::hintListPanel)
        .field("allClearPanel", &StageManager::allClearPanel)
        .field("noZaikoPanel", &StageManager::noZaikoPanel)
        .field("MissionPanel", &StageManager::MissionPanel)
        .field("topLeftStageText", &StageManager::topLeftStageText)
        .field("topLeftMissionText", &StageManager::topLeftMissionText)
        .field("startStageText", &StageManager::startStageText)
        .field("startMissionText", &StageManager::startMissionText)
        .field("maxItemNum", &StageManager::maxItemNum);
    r.call("startStage", &StageManager::startStage)
        .call("setOverlayPanel", &StageManager::setOverlayPanel)
        .call("ShowHintListPanel", &StageManager::ShowHintListPanel)
        .call("playSE", &StageManager::playSE)
        .call("playBtnSE", &StageManager::playBtnSE)
        .call("changeSoundSettings", &StageManager::changeSoundSettings)
        .call("showNoZaikoPanel", &StageManager::showNoZaikoPanel)
        .call("removeCrntItem", &StageManager::removeCrntItem)
        .call("updateItemBtns", &StageManager::updateItemBtns)
        .call("hideAllStages", &StageManager::hideAllStages)
        .call("hideCrntStage", &StageManager::hideCrntStage)
        .call("updateLRBtns", &StageManager::updateLRBtns)
        .call("CanPlayAllStages", &StageManager::CanPlayAllStages)
        .call("Complete20Stages", &StageManager::Complete20Stages);
}

StageManager::StageManager() = default;

void StageManager::start() {
    if (menuBtn)
        menuBtn->OnClick().subscribe(*this, [this] {
            playSE("btn");
            if (menuPanel) menuPanel->showPanel();
        });
    if (hintBtn) hintBtn->OnClick().subscribe(*this, [this] { ShowHintListPanel(); });
    if (LBtn)
        LBtn->OnClick().subscribe(*this, [this] {
            playSE("btn");
            changeRoom(DirType::L);
        });
    if (RBtn)
        RBtn->OnClick().subscribe(*this, [this] {
            playSE("btn");
            changeRoom(DirType::R);
        });
    // Each slot's handlers capture its index, so itemBtns must keep its order after this.
    for (int i = 0; i < static_cast<int>(itemBtns.size()); ++i) wireItemBtn(i);

    // The link is optional; stage select is asked for only after the buttons are wired.
    if (auto& links = CoreLinks::current(); links.showStageSelect) links.showStageSelect();
    updateItemBtns();
}

// The range is tested before indexing, so any int may be passed; a null prefab inside the range
// counts as not built.
bool StageManager::isStageBuilt(int stageID) const {
    return stageID >= 0 && stageID < static_cast<int>(stageList.size()) && stageList[stageID];
}

void StageManager::startStage(int stageID) {
    if (!isStageBuilt(stageID)) {
        // The log counts stages from one: ID 4 is written as stage[5].
        Debug::log("stage[" + std::to_string(stageID + 1) + "]は未実装です");
        // Never an empty screen: the way here (a clear panel's next, a shortcut) ends on a
        // card that says so, over the stage screen whose menu leads back to stage select.
        if (stageID >= 0 && stageID < kStageCount) showComingSoon();
        return;
    }
    Debug::log("stage:" + std::to_string(stageID) + " loaded.");
    // The old stage goes before the new one is placed, and its items go with it, so each stage
    // starts with an empty bar.
    if (HasStage()) endStage();
    hideAllStages();
    GameObject* placed = stageArea ? stageList[stageID].instantiate(*stageArea) : nullptr;
    StageBase* stage = placed ? placed->getComponent<StageBase>() : nullptr;
    // Reached when stageArea is unset or the placed top object has no StageBase. The placed object
    // is taken away again, and crntStageID and crntStage are not set to the new stage.
    if (!stage) {
        Debug::logError(stageList[stageID].id() + ": its top object has no stage script");
        if (placed) removeStageObject(*placed);
        showComingSoon();
        return;
    }
    // Both must be set before the calls below: updateMission builds its texts from crntStageID,
    // while showCrntStage and updateLRBtns do nothing without crntStage.
    crntStageID = stageID;
    crntStage = Ref<StageBase>(stage);
    updateMission();
    if (MissionPanel) MissionPanel->setActive(true);
    showCrntStage(stageID);
    // Runs after showCrntStage because the reset returns the stage to its initial room, and the
    // arrows depend on the room index.
    updateLRBtns();
    updateItemBtns();
}

// Works on the copy's own manager, found even when inactive, and stops at the first one. The stage
// is only placed: crntStage stays unset and resetStage is not called.
void StageManager::placeStageIn(Scene& copy, int stageID) {
    for (const auto& root : copy.roots()) {
        auto* manager = root->getComponentInChildren<StageManager>(/*includeInactive*/ true);
        if (!manager) continue;
        if (manager->stageArea && manager->isStageBuilt(stageID))
            manager->stageList[stageID].instantiate(*manager->stageArea);
        return;
    }
}

void StageManager::showComingSoon() {
    static const std::string kSoonJa = "このステージは準備中です。お楽しみに！";
    static const std::string kSoonZh = "这个关卡正在制作中，敬请期待！";
    static const std::string kSoonEn = "This stage is coming soon!";
    // startStage may already have ended the old stage, hence the test. The list is emptied before
    // updateItemBtns so that the slots are redrawn empty.
    if (HasStage()) endStage();
    hideAllStages();
    updateLRBtns();
    updateItemBtns();
    if (commonOkPanel) commonOkPanel->showPanel(localText(kSoonJa, kSoonZh, kSoonEn));
}

// The object is removed while crntStage still refers to it, then the reference and all item state
// are dropped. crntStageID keeps its value, and the slots are not redrawn here: startStage and
// showComingSoon call updateItemBtns afterwards.
void StageManager::endStage() {
    if (crntStage) removeStageObject(crntStage->gameObject());
    crntStage.reset();
    crntItemList.clear();
    crntDragItem.reset();
    selectedItem.reset();
}

void StageManager::showCrntStage(int /*stageID*/) {
    if (!crntStage) return;
    crntStage->gameObject().setActive(true);
    crntStage->resetStage();
}

void StageManager::hideAllStages() {
    if (!stageArea) return;
    for (size_t i = 0; i < stageArea->childCount(); ++i)
        if (GameObject* stage = stageArea->child(i); stage->activeSelf()) stage->setActive(false);
    if (crntStage) crntStage->gameObject().setActive(false);
}

// Hidden at once (it stops drawing and its sequences stop), freed at the end of the frame;
// lookups by path no longer see it, so the next stage may have the same name.
void StageManager::removeStageObject(GameObject& stage) {
    stage.setActive(false);
    destroy(&stage);
}

void StageManager::hideCrntStage() {
    if (crntStage) crntStage->gameObject().setActive(false);
}

// A step past either end is ignored: with three rooms, R from room 2 gives 3 and L from room 0
// gives -1, and both return before anything changes. Ending-only rooms are not refused here;
// updateLRBtns just hides the arrows to them.
void StageManager::changeRoom(DirType dir) {
    if (!crntStage) return;
    const int n = static_cast<int>(crntStage->rooms.size());
    const int next = crntStage->crntRoomIndex + (dir == DirType::L ? -1 : 1);
    if (next < 0 || next >= n) return;
    endItemSelection();  // a selection belongs to the room it was made for
    crntStage->crntRoomIndex = next;
    // The room index has already moved, so a missing camera or room reference skips only the
    // camera move, not the change of room.
    auto* camera = CameraManager::Instance();
    if (camera && crntStage->thisRT && crntStage->rooms[next])
        camera->moveCam(*crntStage->thisRT, *crntStage->rooms[next]);
    updateLRBtns();
}

void StageManager::updateLRBtns() {
    if (!crntStage) return;
    const int c = crntStage->crntRoomIndex;
    const int n = static_cast<int>(crntStage->rooms.size());
    // An arrow leads only to a room the player may visit: not past the ends, and not into
    // a room that only an ending shows.
    auto offered = [&](int room) {
        if (room < 0 || room >= n) return false;
        const auto& rt = crntStage->rooms[room];
        // A null room entry still counts as an ordinary room. With three rooms and the last marked
        // EndingOnlyRoom, room 1 shows the left arrow and hides the right one.
        return !(rt && rt->gameObject().getComponent<EndingOnlyRoom>());
    };
    if (LBtn) LBtn->gameObject().setActive(offered(c - 1));
    if (RBtn) RBtn->gameObject().setActive(offered(c + 1));
}

void StageManager::setOverlayPanel(bool isOn) {
    if (overlayPanel) overlayPanel->setActive(isOn);
}

void StageManager::setTopBarLive(bool live) {
    if (menuBtn) setButtonLive(*menuBtn, live);
    if (hintBtn) setButtonLive(*hintBtn, live);
}

void StageManager::setClearPanel(bool isOn, bool isClearFirstTime, bool /*isCompFirstTime*/) {
    if (!clearPanel) return;
    if (isOn)
        clearPanel->showPanel(isClearFirstTime);
    else
        clearPanel->hidePanel();
}

void StageManager::setGameOverPanel(bool isOn, bool isComplete) {
    if (gameOverPanel) gameOverPanel->setPanel(isOn, isComplete);
}

// Hints need a hintsLive link that returns true; otherwise this only logs. Whoever sets hintsLive
// must also set hintFlags, which is called without a test of its own.
void StageManager::ShowHintListPanel() {
    auto& links = CoreLinks::current();
    if (!links.hintsLive || !links.hintsLive()) {
        Debug::log("AdManagerが存在しないためhintが見れません");
        return;
    }
    if (hintListPanel) hintListPanel->showPanel(links.hintFlags(crntStageID));
}

// Without a playSE link the sound is skipped silently, so stage scripts can call this
// unconditionally.
void StageManager::playSE(const std::string& soundID) {
    if (auto& links = CoreLinks::current(); links.playSE) links.playSE(soundID);
}

// Goes through the live instance rather than this object, and does nothing when there is none.
void StageManager::playBtnSE() {
    if (auto* self = Instance()) self->playSE("btn");
}

void StageManager::changeSoundSettings() {
    if (auto& links = CoreLinks::current(); links.toggleSound) links.toggleSound();
}

void StageManager::showNoZaikoPanel() {
    if (noZaikoPanel) noZaikoPanel->setActive(true);
}

}  // namespace tricklet
