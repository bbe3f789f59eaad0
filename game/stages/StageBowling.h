#pragma once
#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/RoomObjBtnCtrl.h"
#include "game/core/StageBase.h"
#include "game/stages/PinScatter.h"

namespace tricklet {

// Stage 4, "Knock down the pins": the ball is too heavy for the girl. The genius boy on
// the bench offers to throw, but the one who can is the muscular PE teacher, hidden in
// the crowd of the next room behind three people who step aside one by one.
class StageBowling : public StageBase {
  public:
    static void reflect(Reflect<StageBowling>& r);

    Ref<RoomObjBtnCtrl> bowl;
    Ref<RoomObjBtnCtrl> girlTaiki;
    Ref<RoomObjBtnCtrl> macho;
    Ref<RoomObjBtnCtrl> machoTaiki;
    Ref<RoomObjBtnCtrl> tensai;
    Ref<RoomObjBtnCtrl> tensaiTaiki;
    std::vector<Ref<RoomObjBtnCtrl>> mob;
    std::vector<Ref<GameObject>> pins;
    Ref<GameObject> mobs;
    // Where the crowd stands on plays after the stage is complete.
    Vec2 difMobs{0, 0};
    bool canHelp = true;

    // Called by the throw clips when the ball reaches the pins.
    void pinAction();
    // The muscular man runs from the crowd to the lane: the clip brings the lane back.
    void changePrevRoom();
    void resetStage() override;

    bool mobMoved(int i) const { return i >= 0 && i < kCrowd && moved_[i]; }

  protected:
    void start() override;

  private:
    static constexpr ItemId IdBowl = ItemId::Bowl;
    static constexpr int kCrowd = 3;
    static constexpr Trigger kThrowGirl{"throwGirl"};
    static constexpr Trigger kMacho{"macho"};
    static constexpr Trigger kThrowMacho{"throwMacho"};
    static constexpr Trigger kTensai{"tensai"};
    static constexpr Trigger kThrowTensai{"throwTensai"};

    // Crowd member `i` steps `dx` aside and hands the taps on to `next`.
    void stepAside(int i, float dx, RoomObjBtnCtrl* next);
    static void receiveTaps(RoomObjBtnCtrl* object, bool on);

    std::array<bool, kCrowd> moved_{};
    PinScatter scatter_;
};

}  // namespace tricklet
