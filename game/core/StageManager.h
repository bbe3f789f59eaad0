#pragma once
#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/core/SingletonBehaviour.h"
#include "engine/data/Prefab.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/PointerHandlers.h"
#include "game/core/DirType.h"
#include "game/core/Item.h"
#include "game/core/MissionData.h"
#include "game/core/PanelViews.h"

namespace tricklet {

class ItemBtnCtrl;
class RoomObjBtnCtrl;
class Scene;
class StageBase;
class GetItemPanelCtrl;

// Runs the play of one stage in the main scene: starts the stage the scene flow asks for,
// pages its rooms, owns the inventory bar and the stage screen's panels, and stores what
// the stage reports. One per load of the main scene.
//
// The operations are split by concern: StageManager.cpp (wiring, stage start, rooms,
// forwarding), StageManager_items.cpp (inventory and drag), StageManager_progress.cpp
// (stored progress), StageManager_mission.cpp (mission texts).
class StageManager : public SingletonBehaviour<StageManager>, public IPointerClickHandler {
  public:
    static void reflect(Reflect<StageManager>& r);
    StageManager();

    static constexpr int kStageCount = 20;
    static constexpr std::array<int, kStageCount> kStageGameOverCount{0, 1, 1, 1, 2, 1, 1, 2, 1, 2,
                                                                      2, 2, 3, 1, 2, 1, 1, 1, 1, 2};

    // ---- scene references ----
    Ref<Button> menuBtn;
    Ref<Button> hintBtn;
    Ref<GameObject> roomMoveButtons;
    Ref<Button> LBtn;
    Ref<Button> RBtn;
    std::vector<Ref<ItemBtnCtrl>> itemBtns;
    Ref<Image> DraggedItemImg;
    Ref<GameObject> overlayPanel;
    Ref<ClearPanelView> clearPanel;
    Ref<GameOverPanelView> gameOverPanel;
    // The stages by ID, each its own file ("stages/stage00.json", null for one not built
    // yet): parsed with the scene, placed under `stageArea` only while it is played.
    std::vector<Prefab> stageList;
    Ref<GameObject> stageArea;
    Ref<MenuPanelView> menuPanel;
    Ref<GetItemPanelCtrl> getItemPanel;
    Ref<CommonOkPanelView> commonOkPanel;
    Ref<HintListPanelView> hintListPanel;
    Ref<AllClearPanelView> allClearPanel;
    Ref<GameObject> noZaikoPanel;
    Ref<GameObject> MissionPanel;
    Ref<Text> topLeftStageText;
    Ref<Text> topLeftMissionText;
    Ref<Text> startStageText;
    Ref<Text> startMissionText;
    int maxItemNum = 5;

    // ---- play state ----
    std::vector<ItemPtr> crntItemList;
    ItemPtr crntDragItem;
    // The item picked by a tap on its slot, for players who would rather not drag: the
    // next tap on a room object uses it there, as dropping it would.
    ItemPtr selectedItem;

    int CrntStageID() const { return crntStageID; }
    // The current stage of the live stage manager, or -1 when none is live (no error line).
    static int LiveStageID() { return HasInstance() ? Instance()->CrntStageID() : -1; }
    bool HasStage() const { return static_cast<bool>(crntStage); }
    // Whether the stage with this ID is in the game yet (its stage list names its file).
    bool isStageBuilt(int stageID) const;
    bool HasDragItem() const { return static_cast<bool>(crntDragItem); }
    bool CanGetItem() const { return static_cast<int>(crntItemList.size()) < maxItemNum; }
    // The stage being played (null between stages); a const manager hands out a const one.
    StageBase* crntStagePtr() { return crntStage.get(); }
    const StageBase* crntStagePtr() const { return crntStage.get(); }

    // ---- stage start and end, rooms ----
    // Places the stage's objects under the stage area (the one played before leaves).
    void startStage(int stageID);
    // Takes the current stage's objects away.
    void endStage();
    // In an unlive copy of a scene (for warming its pictures), places the stage a start
    // would place; nothing when the copy has no stage manager or the stage is not built.
    static void placeStageIn(Scene& copy, int stageID);
    void showCrntStage(int stageID);
    void hideAllStages();
    void hideCrntStage();
    void changeRoom(DirType dir);
    void updateLRBtns();
    void setOverlayPanel(bool isOn);
    // The menu and hint buttons dimmed (and inert) while touches are locked, live otherwise.
    void setTopBarLive(bool live);
    void setClearPanel(bool isOn, bool isClearFirstTime, bool isCompFirstTime);
    void setGameOverPanel(bool isOn, bool isComplete);
    void ShowHintListPanel();
    void playSE(const std::string& soundID);
    void playBtnSE();
    void changeSoundSettings();
    void showNoZaikoPanel();

    // ---- inventory ----
    bool addItem(int itemID);
    void removeItem(const ItemPtr& item);
    void removeCrntItem();
    bool hasItem(int itemID) const;
    void updateItemBtns();
    void setDraggedItemImg(bool isOn);
    bool HasSelectedItem() const { return static_cast<bool>(selectedItem); }
    void endItemSelection();
    // Delivers the selected item to `target` exactly as a drop of it there; false (and
    // nothing done) without a selection.
    bool useSelectedItemOn(RoomObjBtnCtrl& target);
    // A tap that reaches the stage screen itself (a room's picture, a bar) ends a selection.
    void onPointerClick(const PointerEvent& e) override;

    // ---- progress ----
    // What storing a clear found: whether it was the stage's first clear, and whether it
    // completed the stage for the first time (a clear never does so far: endings complete).
    struct ClearResult {
        bool isClearFirstTime = false;
        bool isCompFirstTime = false;
    };
    ClearResult saveClearData();
    bool saveGameOverData(int gameOverID);
    bool checkComplete();
    bool GetClearFlag(int stageID) const;
    bool GetGameOverFlag(int stageID, int gameOverID) const;
    bool GetCompleteFlag(int stageID) const;
    int GetCompleteFlagNum() const;
    void CanPlayAllStages();
    void Complete20Stages();
    // The share of complete stages in percent, as the title and stage select show it.
    static int GetCompleteRate();

    // ---- missions ----
    std::string GetMissionString(int stageID) const;
    void updateMission();

  protected:
    void start() override;

  private:
    void showComingSoon();
    static void removeStageObject(GameObject& stage);
    void wireItemBtn(int index);
    void onTapItem(int index);
    void onBeginDragItem(int index);
    void onDragItem(Vec2 world);
    void onEndDragItem();
    void onDropItem(int index);
    bool glideBack(const ItemPtr& item);

    std::array<int, kStageCount> StageGameOverCount = kStageGameOverCount;
    std::span<const MissionData> missionList = MissionData::table();
    int crntStageID = -1;
    Ref<StageBase> crntStage;
};

}  // namespace tricklet
