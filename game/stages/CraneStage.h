#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/StageBase.h"

namespace tricklet {

// What both crane-game stages share: the stuffed animals in the machine and the prize's
// way out. The catch clips call the two operations by name: when the claw closes, the
// animal now in the middle hangs from the claw; when it comes out, the boy holds it. Each
// move keeps the animal where it is on screen, at its size, and then it settles into
// the new holder's hands.
class CraneStage : public StageBase {
  public:
    static void reflect(Reflect<CraneStage>& r);

    // The stuffed animals, in the order they come to the middle.
    std::vector<Ref<GameObject>> nuigurumi;
    Ref<GameObject> catchTarget;
    Ref<GameObject> boy;
    // The animal in the middle: the one the claw takes.
    int32_t touchCount = 0;

    void changeNuigurumiParentToUFO();
    void changeNuigurumiParentToBoy();

    // The animal in the middle, or nullptr when the count names none.
    GameObject* prize() const;

  protected:
    // Ends every roll of the animals at once, landed, with its completion: the claw must
    // not reach for an animal that a tween is still carrying about.
    void settleAnimals();

  private:
    void handTo(GameObject* holder, float settleSeconds);
};

}  // namespace tricklet
