#pragma once
#include <string>
#include <vector>

#include "engine/ui/Graphics.h"
#include "game/core/RoomObjBtnCtrl.h"
#include "game/core/StageBase.h"

namespace tricklet {

// Stage 18, "Knit a sweater": the girl knits with whatever yarn ball she is given. Coffee
// spilt on the white ball, while it still lies in its basket, dyes it brown; knitting with
// the brown ball clears the stage, with the white one it is the game-over. The script also
// takes a blue ball, which the room keeps out of reach. The knitting animation reports
// both "clear" and "gameover" when it ends, and the flags of the ball used pick the one
// that counts.
class StageAmimono : public StageBase {
  public:
    static void reflect(Reflect<StageAmimono>& r);

    std::vector<std::string> sweaterBlueList;
    std::vector<std::string> sweaterBrownList;
    std::vector<Ref<Image>> sweaterGameObject;
    Ref<Image> itodamaToString;
    std::vector<std::string> itodamaSpriteList;  // 1 blue, 2 brown
    Ref<RoomObjBtnCtrl> itodamaItemWhite;
    Ref<RoomObjBtnCtrl> itodamaItemBlue;
    Ref<RoomObjBtnCtrl> itodamaItemBrown;
    Ref<RoomObjBtnCtrl> coffeeCupItem;
    Ref<RoomObjBtnCtrl> girlStandBy;

    bool isBrownDropped() const { return brownDropped; }
    bool isWhiteDropped() const { return whiteDropped; }
    bool isBlueDropped() const { return blueDropped; }

  protected:
    void start() override;

  private:
    static constexpr ItemId IdCoffeeCupFilled = ItemId::CoffeeCupFilled;
    static constexpr ItemId IdItodamaWhite = ItemId::ItodamaWhite;
    static constexpr ItemId IdItodamaBlue = ItemId::ItodamaBlue;
    static constexpr ItemId IdItodamaBrown = ItemId::ItodamaBrown;
    static constexpr Trigger kCoffee{"coffee"};
    static constexpr Trigger kIdle{"idle"};
    static constexpr Trigger kItodamaDrop{"itodamaDrop"};
    static constexpr Trigger kCoffeeDrink{"coffeeDrink"};
    // Which way the girl takes the finished sweater: the knitting itself is the same for
    // every ball, only her reaction at the end tells the brown one from the others.
    static constexpr Bool kItodamaBrown{"itodamaBrown"};

    void dropOnGirl();
    void knitWith(const std::vector<std::string>& sweater, std::size_t ballSprite);
    void onAnimDone(const std::string& name);

    bool brownDropped = false;
    bool whiteDropped = false;
    bool blueDropped = false;
};

}  // namespace tricklet
