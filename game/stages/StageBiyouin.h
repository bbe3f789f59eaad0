#pragma once
#include "engine/core/GameObject.h"
#include "game/core/RoomObjBtnCtrl.h"
#include "game/core/StageBase.h"

namespace tricklet {

// Stage 11, "Dress up": the girl wants her hair done at the salon, but the boy waiting in
// the chair will spoil it, and the hairdresser's dryer is far too strong. Tie him to his
// chair with the rope and cut the dryer's cord with the hairdresser's scissors; there is only
// one pair, so cutting the rope again costs the cord its cut.
class StageBiyouin : public StageBase {
  public:
    static void reflect(Reflect<StageBiyouin>& r);

    Ref<RoomObjBtnCtrl> startBtn;
    Ref<RoomObjBtnCtrl> hasami;
    Ref<RoomObjBtnCtrl> rope;
    Ref<RoomObjBtnCtrl> ropeIsu;
    Ref<RoomObjBtnCtrl> dryer;
    Ref<RoomObjBtnCtrl> isu;
    Ref<GameObject> dryerLine;
    Ref<GameObject> dryerLineCut;

  protected:
    void start() override;

  private:
    static constexpr ItemId IdHasami = ItemId::Hasami;
    static constexpr ItemId IdRope = ItemId::Rope;
    static constexpr Trigger kStart{"start"};
    static constexpr Trigger kRopeCut{"ropeCut"};
    static constexpr Bool kRopeSet{"ropeSet"};
    static constexpr Bool kDryerCut{"dryerCut"};
};

}  // namespace tricklet
