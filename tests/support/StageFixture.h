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

  protected:
    void start() override;

  private:
    static constexpr Trigger kOpenDoor{"openDoor"};
    static constexpr Trigger kFall{"fall"};
    static constexpr ItemId IdHouki = ItemId::Houki;
    static constexpr ItemId IdBowl = ItemId::Bowl;
    static constexpr ItemId IdEsa = ItemId::Esa;
    static constexpr ItemId IdRope = ItemId::Rope;
    static constexpr ItemId IdBat = ItemId::Bat;
    static constexpr ItemId IdKey = ItemId::Key;
};

}  // namespace tricklet
