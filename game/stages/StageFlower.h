#pragma once
#include "engine/core/GameObject.h"
#include "game/core/RoomObjBtnCtrl.h"
#include "game/core/StageBase.h"

namespace tricklet {

// Stage 1, "Make flowers bloom": the hose on the ground is the wrong tool (the jet flattens
// the bed); the right one is the bucket on top of the locker, which the girl can only knock
// down with the broom kept inside it. The easy layout puts a hose and the bucket within reach.
class StageFlower : public StageBase {
  public:
    static void reflect(Reflect<StageFlower>& r);

    Ref<RoomObjBtnCtrl> hoseBtn;
    Ref<RoomObjBtnCtrl> bucketBtn;
    Ref<RoomObjBtnCtrl> lockerCloseBtn;
    Ref<RoomObjBtnCtrl> lockerOpenBtn;
    Ref<RoomObjBtnCtrl> houki;
    Ref<RoomObjBtnCtrl> easy_hose;
    Ref<RoomObjBtnCtrl> easy_bucket;
    Ref<RoomObjBtnCtrl> suidouBtn;
    Ref<RoomObjBtnCtrl> girlBtn;
    Ref<GameObject> lockerOpen;
    Ref<GameObject> lockerClose;
    Ref<GameObject> easySet;

  protected:
    void start() override;

  private:
    static constexpr ItemId IdHose = ItemId::Hose;
    static constexpr ItemId IdHouki = ItemId::Houki;
    static constexpr ItemId IdBucket = ItemId::Bucket;
    static constexpr Trigger kHose{"hose"};
    static constexpr Trigger kBucket{"bucket"};
    static constexpr Trigger kGirlJump{"girlJump"};
    static constexpr Trigger kGetBucket{"getBucket"};

    // The tap and the girl take the same two items the same way.
    void acceptWater(const Ref<RoomObjBtnCtrl>& target);
    void showLocker(bool open);
};

}  // namespace tricklet
