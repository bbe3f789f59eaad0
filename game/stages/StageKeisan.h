#pragma once
#include <vector>

#include "engine/ui/Graphics.h"
#include "game/core/RoomObjBtnCtrl.h"
#include "game/core/StageBase.h"

namespace tricklet {

// Stage 7, "Correct answer": a sum on the blackboard and a row of answer buttons. The first
// button is the right answer, but it only clears the stage once the chalk teetering on the
// board has been tapped out of the way; left where it is, it plays the prank ending. Every
// other button is the wrong answer. One answer per play: the panel goes at the first.
class StageKeisan : public StageBase {
  public:
    static void reflect(Reflect<StageKeisan>& r);

    Ref<RoomObjBtnCtrl> chalk;
    Ref<GameObject> answerPanel;
    std::vector<Ref<Button>> answer;         // index 0 is the right answer
    std::vector<Ref<GameObject>> answerNum;  // the answer said, one per button

    void resetStage() override;

    bool isChalkTouched() const { return chalkTouched; }

  protected:
    void start() override;

  private:
    static constexpr Trigger kClear{"clear"};
    static constexpr Trigger kWrong{"wrong"};
    static constexpr Trigger kPrunk{"prunk"};

    void touchChalk();
    void choose(std::size_t index);

    bool chalkTouched = false;
};

}  // namespace tricklet
