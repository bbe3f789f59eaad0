#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphics.h"
#include "game/core/RoomObjBtnCtrl.h"
#include "game/core/StageBase.h"

namespace tricklet {

// Stage 3, "Eat all": four bites finish the omelette, hot sauce and all; the dog begging
// beside the table is the trap, since petting it lets it take the plate.
class StageTabasco : public StageBase {
  public:
    static void reflect(Reflect<StageTabasco>& r);

    Ref<RoomObjBtnCtrl> eatBtn;
    Ref<RoomObjBtnCtrl> dogBtn;
    int eatNum = 0;
    Ref<Image> omletImg;
    Ref<GameObject> Tabasco2;
    // The omelette after 0, 1, 2 and 3 bites.
    std::vector<std::string> omletSprite;

    void resetStage() override;

  protected:
    void start() override;

  private:
    static constexpr Trigger kEat{"eat"};
    static constexpr Int kEatNum{"eatNum"};
    static constexpr Trigger kPetDog{"petDog"};

    void eatOmlet();
};

}  // namespace tricklet
