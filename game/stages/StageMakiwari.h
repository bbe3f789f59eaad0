#pragma once
#include <vector>

#include "engine/ui/Graphics.h"
#include "game/core/RoomObjBtnCtrl.h"
#include "game/core/StageBase.h"

namespace tricklet {

// Stage 6, "Chop the wood": the girl needs five logs. The tree in the leftmost room sheds
// them in two batches when tapped; the grandfather offers one of his own, which is the wrong
// one. The sign by the chopping block counts down as the girl chops what she is given.
class StageMakiwari : public StageBase {
  public:
    static void reflect(Reflect<StageMakiwari>& r);

    std::vector<Ref<RoomObjBtnCtrl>> marutaList;
    Ref<RoomObjBtnCtrl> jijiMaruta;
    Ref<GameObject> jijiNothing;
    Ref<RoomObjBtnCtrl> ki;
    Ref<RoomObjBtnCtrl> girlStandBy;
    Ref<Text> requiedMarutaNumText;
    std::vector<Ref<GameObject>> makiList;

    void RedisplayRequiedMarutaNum();
    void DisplayChoppedmaki();

    int requiedMaruta() const { return requiedMarutaNum; }
    bool isMarutaDropped() const { return marutaDropped; }

  protected:
    void start() override;

  private:
    static constexpr ItemId IdMaruta = ItemId::Maruta;
    static constexpr ItemId IdMarutaJiji = ItemId::MarutaJiji;
    static constexpr Trigger kMarutaDrop1{"marutaDrop1"};
    static constexpr Trigger kMarutaDrop2{"marutaDrop2"};
    static constexpr Trigger kMaruta{"maruta"};
    static constexpr Trigger kClear{"clear"};
    static constexpr Trigger kMarutaJiji{"marutaJiji"};

    void shakeTree();
    void giveMaruta();

    bool marutaDropped = false;
    int requiedMarutaNum = 5;
};

}  // namespace tricklet
