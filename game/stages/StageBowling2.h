#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/RoomObjBtnCtrl.h"
#include "game/core/StageBase.h"
#include "game/stages/PinScatter.h"

namespace tricklet {

// Stage 15, "Knock down the pins 2": the girl's throws are too weak, but behind the rack
// of balls there is a bomb. Take every ball, give her the bomb, then her own shoelace as
// a fuse, then the lighter from the desk.
class StageBowling2 : public StageBase {
  public:
    static void reflect(Reflect<StageBowling2>& r);

    Ref<RoomObjBtnCtrl> girlTaiki;
    Ref<RoomObjBtnCtrl> devcenTaiki;
    std::vector<Ref<RoomObjBtnCtrl>> bowls;
    Ref<RoomObjBtnCtrl> bomb;
    Ref<RoomObjBtnCtrl> rack;
    Ref<RoomObjBtnCtrl> lighter;
    Ref<RoomObjBtnCtrl> kutuhimo;
    Ref<RoomObjBtnCtrl> desk;
    std::vector<Ref<GameObject>> pins;

    bool bombAppeared = false;
    bool hasBomb = false;
    bool hasDoukasen = false;
    // The balls now on the rack: always the first ones of `bowls`, in order.
    std::vector<RoomObjBtnCtrl*> bowlList;

    // Called by the bomb's clip when it goes off among the pins.
    void pinAction();

  protected:
    void start() override;

  private:
    static constexpr ItemId IdBowl = ItemId::Bowl;
    static constexpr ItemId IdBomb = ItemId::Bomb;
    static constexpr ItemId IdLighter = ItemId::Lighter;
    static constexpr ItemId IdKutuhimo = ItemId::Kutuhimo;
    static constexpr Trigger kThrowDevcen{"throwDevcen"};
    static constexpr Trigger kThrowGirl{"throwGirl"};
    static constexpr Trigger kHasBomb{"hasBomb"};
    static constexpr Trigger kHasDoukasen{"hasDoukasen"};
    static constexpr Trigger kThrowBomb{"throwBomb"};
    static constexpr Trigger kBombMiss{"bombMiss"};

    void takeBall();
    void returnBall();
    void uncoverBomb();
    void giveGirl();

    PinScatter scatter_;
};

}  // namespace tricklet
