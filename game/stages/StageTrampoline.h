#pragma once
#include "engine/core/GameObject.h"
#include "game/core/RoomObjBtnCtrl.h"
#include "game/core/StageBase.h"

namespace tricklet {

// Stage 9, "Help cat": the girl jumps higher and higher on a trampoline to reach the cat
// up a tree. A shovel in the bushes digs up an umbrella in the back patch of ground, or a
// hole in the front one; with the umbrella she can come down again with the cat.
class StageTrampoline : public StageBase {
  public:
    static void reflect(Reflect<StageTrampoline>& r);

    Ref<RoomObjBtnCtrl> startBtn;
    Ref<RoomObjBtnCtrl> scoop;
    Ref<RoomObjBtnCtrl> kusa;
    Ref<RoomObjBtnCtrl> tuchiOku;
    Ref<RoomObjBtnCtrl> tuchiTemae;
    Ref<RoomObjBtnCtrl> kasa;
    Ref<RoomObjBtnCtrl> girl;
    Ref<GameObject> girlJumpKasa;
    Ref<GameObject> kasaGirlShagami;
    Ref<GameObject> kasaGirlFuttobi;

    // The end of a jump: the next one needs a new press.
    void StartOff();

  protected:
    void start() override;

  private:
    static constexpr ItemId IdScoop = ItemId::Scoop;
    static constexpr ItemId IdKasa = ItemId::Kasa;
    static constexpr Bool kStart{"start"};
    static constexpr Trigger kScoopItem{"scoopItem"};
    static constexpr Trigger kScoopOku{"scoopOku"};
    static constexpr Trigger kScoopTemae{"scoopTemae"};
    static constexpr Bool kHole{"hole"};
    static constexpr Bool kKasa{"kasa"};

    void searchBushes();
    void giveUmbrella();
};

}  // namespace tricklet
