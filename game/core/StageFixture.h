#pragma once
#include "engine/anim/Animator.h"
#include "game/core/RoomObjBtnCtrl.h"
#include "game/core/StageBase.h"

namespace tricklet {

// A two-room practice stage that exercises the whole stage core: six things to pick up
// (one more than the bar holds), a door that takes the key and plays the clear ending, and
// a lever whose fall is a game over. The core's tests and the fixture script play it; the
// shipped scenes do not place it.
class StageFixture : public StageBase {
  public:
    static void reflect(Reflect<StageFixture>& r);

    Ref<RoomObjBtnCtrl> rope, key, broom, ball, bait, bat;
    Ref<RoomObjBtnCtrl> door, lever;
    Ref<Animator> animator;

  protected:
    void start() override;

  private:
    static constexpr Trigger kOpenDoor{"openDoor"};
    static constexpr Trigger kFall{"fall"};
    static constexpr int IdHouki = 2;
    static constexpr int IdBowl = 3;
    static constexpr int IdEsa = 7;
    static constexpr int IdRope = 21;
    static constexpr int IdBat = 29;
    static constexpr int IdKey = 32;

    void pickUp(const Ref<RoomObjBtnCtrl>& obj, int itemID);
};

}  // namespace tricklet
