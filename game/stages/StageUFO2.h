#pragma once
#include "game/core/RoomObjBtnCtrl.h"
#include "game/stages/CraneStage.h"

namespace tricklet {

// Stage 19, "Get stuffed animal 2": a boy is hogging the crane game. The man standing
// behind steps away from the fire extinguisher box; sprayed with the extinguisher, the boy
// runs off, and the girl, goggles on, wins with the coin.
class StageUFO2 : public CraneStage {
  public:
    static void reflect(Reflect<StageUFO2>& r);

    Ref<RoomObjBtnCtrl> coin;
    Ref<RoomObjBtnCtrl> kyotai;
    Ref<RoomObjBtnCtrl> girl;
    Ref<RoomObjBtnCtrl> girlWatch;
    Ref<RoomObjBtnCtrl> mobSmall;
    Ref<RoomObjBtnCtrl> mobPlay;
    Ref<RoomObjBtnCtrl> shokakiIreClose;
    Ref<RoomObjBtnCtrl> shokakiIreOpen;
    Ref<RoomObjBtnCtrl> shokaki;
    // Switched on by the extinguisher's clip: while it is on, the coin wins.
    Ref<GameObject> glassWare;

  protected:
    void start() override;

  private:
    static constexpr ItemId Id100Yen = ItemId::Yen100;
    static constexpr ItemId IdShokaki = ItemId::Shokaki;
    static constexpr Trigger kMobSmall{"mobSmall"};
    static constexpr Trigger kMobMiss{"mobMiss"};
    static constexpr Trigger kGet{"get"};
    static constexpr Trigger kMiss{"miss"};
    static constexpr Trigger kShokaki{"shokaki"};

    // The coin is used: the trigger the current state of things leads to.
    void useCoin(Trigger outcome);
    Trigger girlsTry() const;
};

}  // namespace tricklet
