#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/ReflectFwd.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Graphics.h"

namespace tricklet {

// The demo scene's one script: taps on the button count up, and the third one brings out
// the star, half a second later, with a sound-free little fanfare in the log.
class DemoBoard : public Component {
  public:
    static void reflect(Reflect<DemoBoard>& r);

    Ref<Button> button;
    Ref<Text> label;
    Ref<GameObject> star;
    int tapsForStar = 3;

    int taps() const { return taps_; }
    void resetBoard();

  protected:
    void start() override;

  private:
    Routine showStar();
    int taps_ = 0;
};

}  // namespace tricklet
