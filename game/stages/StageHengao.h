#pragma once
#include "game/core/RoomObjBtnCtrl.h"
#include "game/core/StageBase.h"

namespace tricklet {

// Stage 5, "Get yelled!": the teacher has lost her glasses and cannot see who is in the
// room. Shake the key out of her pocket, open the locker with it, hand her the glasses
// found inside, and only then does she see the girl at the door and give her the telling-off
// she was after. Without her glasses the teacher scolds the wrong one.
class StageHengao : public StageBase {
  public:
    static void reflect(Reflect<StageHengao>& r);

    Ref<RoomObjBtnCtrl> keyItem;
    Ref<RoomObjBtnCtrl> locker;
    Ref<RoomObjBtnCtrl> door;
    Ref<RoomObjBtnCtrl> megane;
    Ref<GameObject> lockerOpen;
    Ref<GameObject> easyCol;

    // Called by the key animation: the key comes into the bar a moment after it lands.
    void GetKey();
    // Called by the key animation: the key leaves the pocket it was carried in and stays
    // in its room where it landed.
    void StopKey();

    bool isHanten() const { return hanten; }

  protected:
    void start() override;

  private:
    static constexpr ItemId IdKey = ItemId::Key;
    static constexpr Trigger kKey{"key"};
    static constexpr Trigger kMegane{"megane"};
    static constexpr Trigger kDoorClear{"doorClear"};
    static constexpr Trigger kDoorOkorare{"doorOkorare"};

    bool hanten = false;
};

}  // namespace tricklet
