#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/RoomObjBtnCtrl.h"
#include "game/core/StageBase.h"

namespace tricklet {

// Stage 17, "Find the difference": two pictures that seem to differ in ten places, each of
// them a trap that costs a heart. The real difference is made, not found: the ball thrown
// at the boy lying in the lower picture puts a bump on the boy in the upper one.
class StageMachigaisagashi : public StageBase {
  public:
    static void reflect(Reflect<StageMachigaisagashi>& r);

    // The hearts still left, in display order; the last is lost first.
    std::vector<Ref<GameObject>> heartList;
    Ref<RoomObjBtnCtrl> ball;
    Ref<RoomObjBtnCtrl> boyUpAho;
    Ref<RoomObjBtnCtrl> boyBottomNekorobi;
    Ref<GameObject> boyKobu;
    // The ten decoy spots: left cloud, right cloud, tree, house and road of the upper
    // picture, then the same of the lower one.
    std::vector<Ref<RoomObjBtnCtrl>> dummyCollider;

    // A decoy's animation takes a heart; the last one starts the game-over.
    void ReduceHeart();

    static constexpr int kDecoyCount = 10;

  protected:
    void start() override;

  private:
    static constexpr ItemId IdBall = ItemId::Ball;
    static constexpr Trigger kClear{"clear"};
    static constexpr Trigger kBoyUpAho{"boyUpAho"};
    static constexpr Trigger kBallDodge{"ballDodge"};
    static constexpr Trigger kBoyBottomNekorobi{"boyBottomNekorobi"};
    static constexpr Trigger kBallHit{"ballHit"};
    static constexpr Trigger kGameover{"gameover"};
    static constexpr Trigger kCloudUpLeft{"cloudUpLeft"};
    static constexpr Trigger kCloudUpRight{"cloudUpRight"};
    static constexpr Trigger kTreeUp{"treeUp"};
    static constexpr Trigger kHouseUp{"houseUp"};
    static constexpr Trigger kRoadUp{"roadUp"};
    static constexpr Trigger kCloudBottomLeft{"cloudBottomLeft"};
    static constexpr Trigger kCloudBottomRight{"cloudBottomRight"};
    static constexpr Trigger kTreeBottom{"treeBottom"};
    static constexpr Trigger kHouseBottom{"houseBottom"};
    static constexpr Trigger kRoadBottom{"roadBottom"};
};

}  // namespace tricklet
