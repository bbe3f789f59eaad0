#pragma once
#include "game/core/RoomObjBtnCtrl.h"
#include "game/core/StageBase.h"

namespace tricklet {

// The locker scene played with a bat instead of a rope, and no stage ID of its own: wedge
// the bat into the gap beside the locker, then press start. The start button picks the
// ending from whether the bat is in place.
class StageLocker : public StageBase {
  public:
    static void reflect(Reflect<StageLocker>& r);

    Ref<RoomObjBtnCtrl> startBtn;
    Ref<RoomObjBtnCtrl> batItem;
    Ref<RoomObjBtnCtrl> lockerSukima;
    Ref<GameObject> batAnim;

    void LockerRamble();
    void LockerIdle();

  protected:
    void start() override;

  private:
    static constexpr ItemId IdBat = ItemId::Bat;
    static constexpr Trigger kLockerSukima{"lockerSukima"};
    static constexpr Trigger kSensei{"sensei"};
    static constexpr Trigger kGirl{"girl"};
    static constexpr Trigger kLockerRamble{"lockerRamble"};
    static constexpr Trigger kLockerIdle{"lockerIdle"};
};

}  // namespace tricklet
