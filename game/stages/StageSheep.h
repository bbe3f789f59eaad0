#pragma once
#include "engine/core/GameObject.h"
#include "game/core/RoomObjBtnCtrl.h"
#include "game/core/StageBase.h"

namespace tricklet {

// Stage 8, "Sleep well": the girl counts sheep to fall asleep, but a pitfall lies on their
// way to her bed. Of the three things about, only the moon has the pitfall's shape; the
// branch and the cardboard give way under the first sheep.
class StageSheep : public StageBase {
  public:
    static void reflect(Reflect<StageSheep>& r);

    Ref<RoomObjBtnCtrl> startBtn;
    Ref<RoomObjBtnCtrl> hole;
    Ref<RoomObjBtnCtrl> moon;
    Ref<RoomObjBtnCtrl> cardboard;
    Ref<RoomObjBtnCtrl> branch;
    Ref<GameObject> moonHole;
    Ref<GameObject> cardboardHole;
    Ref<GameObject> branchHole;
    Ref<GameObject> cardboardDrop;
    Ref<GameObject> branchDrop;

    // Reports the game-over the pitfall's state stands for: -1 (counts as no ending) while
    // nothing covers it, 0 once the branch or the cardboard does.
    void GameOverSheep();

  protected:
    void start() override;

  private:
    static constexpr ItemId IdMoon = ItemId::Moon;
    static constexpr ItemId IdCardboard = ItemId::Cardboard;
    static constexpr ItemId IdBranch = ItemId::Branch;
    static constexpr Trigger kStart{"start"};
    static constexpr Bool kMoonDroped{"moonDroped"};

    void coverPitfall();

    int gameOverNum = -1;
};

}  // namespace tricklet
