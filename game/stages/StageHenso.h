#pragma once
#include <string>
#include <vector>

#include "game/core/RoomObjBtnCtrl.h"
#include "game/core/StageBase.h"

namespace tricklet {

// Stage 10, "Let's go home 2": a disguise. The girl can put on a swim ring and blue clothes
// found in the lockers; both together make her stout and unrecognisable. A bat jammed
// against the door keeps the teacher out while she changes. The start button sends her
// walking, in whatever look she has on, by the way the bats left open.
class StageHenso : public StageBase {
  public:
    static void reflect(Reflect<StageHenso>& r);

    Ref<RoomObjBtnCtrl> startBtn;
    Ref<RoomObjBtnCtrl> batItem;
    Ref<RoomObjBtnCtrl> batItemTatekakeLeft;
    Ref<GameObject> batTukkae;
    Ref<GameObject> DoorRightObj;
    Ref<RoomObjBtnCtrl> lockerSukima;
    Ref<RoomObjBtnCtrl> lockerSukimaLeft;
    Ref<RoomObjBtnCtrl> lockerRightClose;
    Ref<RoomObjBtnCtrl> lockerRightOpen;
    Ref<RoomObjBtnCtrl> lockerFukuClose;
    Ref<RoomObjBtnCtrl> lockerFukuOpen;
    Ref<RoomObjBtnCtrl> ukiwaItem;
    Ref<RoomObjBtnCtrl> fuku;
    Ref<RoomObjBtnCtrl> girlDefault;
    Ref<RoomObjBtnCtrl> girlHenso;
    Ref<RoomObjBtnCtrl> girlUkiwa;
    Ref<RoomObjBtnCtrl> girlDebu;
    Ref<RoomObjBtnCtrl> doorRoom;
    std::vector<Ref<GameObject>> AnimSpritesDefault;
    std::vector<Ref<GameObject>> AnimSpritesUkiwa;
    std::vector<Ref<GameObject>> AnimSpritesHenso;
    std::vector<Ref<GameObject>> AnimSpritesDebu;

    // Called by an animation: the swim ring comes into the bar a moment later.
    void GetUkiwa();
    // The walk animations show the look the girl has on: "ukiwa", "henso" or "debu".
    void changeAnimSprite(std::string girlState);

  protected:
    void start() override;

  private:
    static constexpr ItemId IdBat = ItemId::Bat;
    static constexpr ItemId IdUkiwa = ItemId::Ukiwa;
    static constexpr ItemId IdFuku = ItemId::Fuku;
    static constexpr Trigger kLockerSukima{"lockerSukima"};
    static constexpr Trigger kLockerSukimaLeft{"lockerSukimaLeft"};
    static constexpr Trigger kOkorare{"okorare"};
    static constexpr Trigger kGirlDebu{"girlDebu"};
    static constexpr Trigger kWalkCenter{"walkCenter"};
    static constexpr Trigger kWalkLeft{"walkLeft"};

    void openLocker(RoomObjBtnCtrl& closed, RoomObjBtnCtrl& open);
    // The girl changes from one look to the next, hopping once as she does.
    void changeLook(RoomObjBtnCtrl& from, RoomObjBtnCtrl& to, const std::string& look);
    void takeLeaningBat();
};

}  // namespace tricklet
