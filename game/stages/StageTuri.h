#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphics.h"
#include "game/core/RoomObjBtnCtrl.h"
#include "game/core/StageBase.h"

namespace tricklet {

// Stage 2, "Let's Fish": bait given to the girl at the pond brings up junk first and the fish
// second; at the river her backswing hooks something she should not have.
class StageTuri : public StageBase {
  public:
    static void reflect(Reflect<StageTuri>& r);

    Ref<RoomObjBtnCtrl> girlLeft;
    Ref<RoomObjBtnCtrl> girlCenter;
    Ref<RoomObjBtnCtrl> girlRight;
    std::vector<Ref<RoomObjBtnCtrl>> esas;
    std::vector<Ref<GameObject>> nagagutus;
    std::vector<Ref<GameObject>> akikans;
    Ref<GameObject> sakana;
    Ref<GameObject> girlTureta;
    Ref<GameObject> girlGakkari;
    Ref<Image> girlSakana;
    Ref<GameObject> girlResult;
    Ref<Image> clearImage;
    int esaCount = 0;

    // The fish is landed: called by the last event of the landing clip.
    void Result();

  protected:
    void start() override;

  private:
    static constexpr ItemId IdEsa = ItemId::Esa;
    static constexpr Trigger kCast{"cast"};
    static constexpr Trigger kSakana{"sakana"};
    static constexpr Trigger kHage{"hage"};

    void baitAtPond();
};

}  // namespace tricklet
