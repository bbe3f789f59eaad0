#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/data/ReflectFwd.h"
#include "engine/reactive/Subject.h"

namespace tricklet {

// The base of every stage script: its rooms, and the operations the stage's animations call
// by name to report back (animDone, playSE, stageClear, gameOver, ...).
class StageBase : public Component {
  public:
    static void reflect(Reflect<StageBase>& r);

    Ref<RectTransform> thisRT;
    std::vector<Ref<RectTransform>> rooms;
    int initRoomIndex = 0;
    int crntRoomIndex = 0;

    Stream<std::string> OnAnimDone() const { return OnAnimDoneSbj.stream(); }

    // Back to the initial room; overrides restore their own state first, then call this.
    virtual void resetStage();

    void stageClear();
    void gameOver(int gameOverID);
    // Lowers the stage manager's overlay, then tells the script which animation finished.
    void animDone(std::string name);
    void playSE(std::string soundID);
    void changeNextRoom();
    void Event(std::string message);

  protected:
    void awake() override;

  private:
    Subject<std::string> OnAnimDoneSbj;
};

}  // namespace tricklet
