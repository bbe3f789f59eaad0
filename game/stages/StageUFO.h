#pragma once
#include <vector>

#include "engine/core/RectTransform.h"
#include "game/core/RoomObjBtnCtrl.h"
#include "game/stages/CraneStage.h"

namespace tricklet {

// Stage 13, "Get stuffed animal": one coin, one try. Tapping the cabinet shakes it, and
// each shake rolls the animal in the middle aside and the next one in; the coin wins
// only while the lion is in the middle.
class StageUFO : public CraneStage {
  public:
    static void reflect(Reflect<StageUFO>& r);

    Ref<RoomObjBtnCtrl> coin;
    Ref<RoomObjBtnCtrl> kyotai;
    Ref<RoomObjBtnCtrl> girl;
    // False while a shake is rolling the animals.
    bool canDrop = true;
    // For each animal, the place it rolls to when it leaves the middle (siblings of the
    // animals, so their anchored positions share one space).
    std::vector<Ref<RectTransform>> scatteredPos;
    // How far the cabinet wobbles, in its parent's units.
    float shakeStrength = 5;

    void shake();

  protected:
    void start() override;

  private:
    static constexpr ItemId Id100Yen = ItemId::Yen100;
    static constexpr Trigger kGet{"get"};
    static constexpr Trigger kMiss{"miss"};

    void roll();
    void giveCoin();

    // Where the middle is: the first animal's place when the play began.
    Vec2 middle_{0, 0};
};

}  // namespace tricklet
