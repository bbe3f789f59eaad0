#pragma once
#include "game/core/RoomObjBtnCtrl.h"
#include "game/core/StageBase.h"

namespace tricklet {

// The extra stage, played in a scene of its own: at the shooting stall the bag gives a cork
// gun and then a scope. Fit the gun to the boy, the scope onto the gun, and press start;
// what he was given decides whether he wins the girl her teddy bear.
class StageScopeGun : public StageBase {
  public:
    static void reflect(Reflect<StageScopeGun>& r);

    Ref<RoomObjBtnCtrl> bag;
    Ref<RoomObjBtnCtrl> boy;
    Ref<RoomObjBtnCtrl> startBtn;
    // Items still in the bag: 2, the gun comes next; 1, the scope.
    int bagItemNum = 2;
    bool setGun = false;
    bool clear = false;

    void resetStage() override;

  protected:
    void start() override;

  private:
    void takeFromBag();
    void fitToBoy();
    void pressStart();

    // This stage has no items of its own: the game's items 1 and 2 are its gun and scope
    // (the scene gives them their pictures).
    static constexpr ItemId kGun = ItemId::Hose;
    static constexpr ItemId kScope = ItemId::Houki;
    static constexpr Trigger kSetGun{"setGun"};
    static constexpr Trigger kSetScope{"setScope"};
    static constexpr Trigger kClear{"clear"};
    static constexpr Trigger kMiss0{"miss0"};
    static constexpr Trigger kMiss1{"miss1"};
};

}  // namespace tricklet
