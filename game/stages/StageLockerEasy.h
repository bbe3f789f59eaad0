#pragma once
#include "engine/core/RectTransform.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Graphics.h"
#include "game/core/RoomObjBtnCtrl.h"
#include "game/core/StageBase.h"

namespace tricklet {

// Stage 0, "Let's go home", which doubles as the game's tutorial: pick up the rope, tie it
// to the locker through the gap beside it, and the girl slips away while the teacher
// checks the rattling locker. Until the stage is first cleared the how-to-play panel opens
// by itself, and once the rope is in the bar a pointer keeps showing where to drag it.
class StageLockerEasy : public StageBase {
  public:
    static void reflect(Reflect<StageLockerEasy>& r);

    Ref<Button> startBtn;
    Ref<RoomObjBtnCtrl> ropeItem;
    Ref<RoomObjBtnCtrl> lockerSukima;
    Ref<GameObject> ropeLocker;
    Ref<GameObject> readyText;
    Ref<GameObject> TutoPanel;
    Ref<GameObject> TapTutoObj;
    Ref<GameObject> DragDropTutoObj;
    Ref<CanvasGroup> DragDropTutoCanGr;
    Ref<RectTransform> dropTarget;

    void ShowMission();
    void pushStart();
    void LockerRamble();
    void LockerIdle();
    void ShowDragAndDropTuto();

    bool isDropedRope() const { return DropedRope; }

  protected:
    void start() override;

  private:
    static constexpr ItemId IdRope = ItemId::Rope;
    static constexpr Trigger kLockerSukima{"lockerSukima"};
    static constexpr Trigger kSensei{"sensei"};
    static constexpr Trigger kLockerRamble{"lockerRamble"};
    static constexpr Trigger kLockerIdle{"lockerIdle"};

    void tieRope();
    Routine dragAndDropTuto();

    bool DropedRope = false;
};

}  // namespace tricklet
