#pragma once
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/reactive/Subject.h"
#include "game/core/GetItemPanelCtrl.h"
#include "game/core/RoomObjBtnCtrl.h"
#include "game/core/StageBase.h"

namespace tricklet {

// Stage 12, "100m run": the girl jumps in the race with a button that is part of the track.
// Four items lie about and each works only on that button; the first one used decides the
// race. Scissors and hammer break it, tape and glue fix it down before someone tries to steal
// it mid-race, and only the glue holds. The race stands still while a get-item panel is open.
class Stage50m : public StageBase {
  public:
    static void reflect(Reflect<Stage50m>& r);

    Ref<RoomObjBtnCtrl> startBtn;
    Ref<RoomObjBtnCtrl> jumpBtn;
    Ref<RoomObjBtnCtrl> hasami;
    Ref<RoomObjBtnCtrl> tape;
    Ref<RoomObjBtnCtrl> bond;
    Ref<RoomObjBtnCtrl> tonkachi;
    Ref<GameObject> tapeButton;
    Ref<GameObject> buttonBond;

    // Called by the race's animations.
    void AnimButtonSteal();
    void AnimClear();
    void GameOver50m();

    int32_t gameOverNumber() const { return gameOverNum; }

  protected:
    void start() override;
    void update() override;
    void onDisable() override;

  private:
    static constexpr ItemId IdHasami = ItemId::Hasami50m;
    static constexpr ItemId IdTape = ItemId::Tape;
    static constexpr ItemId IdBond = ItemId::Bond;
    static constexpr ItemId IdTonkachi = ItemId::Tonkachi;
    static constexpr Trigger kRun{"run"};
    static constexpr Trigger kJump{"jump"};
    static constexpr Trigger kHasami{"hasami"};
    static constexpr Trigger kTonkachi{"tonkachi"};
    static constexpr Trigger kSteal{"steal"};
    static constexpr Trigger kTape{"tape"};
    static constexpr Trigger kBond{"bond"};
    static constexpr Trigger kClear{"Clear"};

    void onJumpDrop();
    void endJumpDrops();
    bool panelOpen() const;
    void freezeRace(bool frozen);

    Ref<GetItemPanelCtrl> getItemPanel;
    Subscription jumpDrop;
    int32_t gameOverNum = 0;
    bool frozeRace = false;
    float speedBeforeFreeze = 1.0f;
};

}  // namespace tricklet
