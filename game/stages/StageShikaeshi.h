#pragma once
#include "engine/core/Object.h"
#include "game/core/RoomObjBtnCtrl.h"
#include "game/core/StageBase.h"
#include "game/fx/SpeedManager.h"

namespace tricklet {

// Stage 14, "Get back": the boy has given the girl a fright, and she hides to pay him back.
// After the opening scroll she may hide in the trash can, in the locker or in the space
// beside the locker; only the last one lets her jump out at him. Once any hiding place has
// been picked, later plays offer a button that fast-forwards the opening, and a stage seen
// to the end shows a mouse as well.
class StageShikaeshi : public StageBase {
  public:
    static void reflect(Reflect<StageShikaeshi>& r);

    Ref<RoomObjBtnCtrl> skipBtn;
    Ref<RoomObjBtnCtrl> gomibako;
    Ref<RoomObjBtnCtrl> locker;
    Ref<RoomObjBtnCtrl> kage;
    Ref<GameObject> nezumi;
    Ref<SpeedManager> speedManager;

    void resetStage() override;

    // Called where the opening ends: a fast-forwarded opening goes back to normal speed,
    // and the skip button goes in any case.
    void ChangeSpeed();
    void ShikaeshiStagePlayed();
    void StartAnim();

  protected:
    void start() override;

  private:
    static constexpr Trigger kInitialScroll{"initialScroll"};
    static constexpr Trigger kGomibako{"gomibako"};
    static constexpr Trigger kLocker{"locker"};
    static constexpr Trigger kKage{"kage"};
    static constexpr Trigger kNezumi{"nezumi"};

    void hidden();
};

}  // namespace tricklet
