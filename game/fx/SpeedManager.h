#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/ReflectFwd.h"
#include "engine/ui/Graphics.h"

namespace tricklet {

// The game-speed control: each ChangeSpeed() steps the game's time scale on to the next
// entry of `speed` (wrapping round) and labels it, as "2倍速". A scene holding one starts at
// normal speed, and a speed it set never outlives it: when its object is switched off or
// destroyed (the stage left, the scene reloaded) the game is back at speed 1, so the ad
// timers and every later screen run at normal speed.
class SpeedManager : public Component {
  public:
    static void reflect(Reflect<SpeedManager>& r);

    // Not callable by name on purpose: an animation event of the same name on this object
    // must reach only the stage's own operation, which decides whether to step at all.
    void ChangeSpeed();

    // The label for a time scale in the device's language ("2倍速", "2x speed").
    static std::string speedLabel(float scale);

    // Back to normal speed at once, if the speed is one this set; the list starts over.
    void resetSpeed();

    int changes() const { return count; }

  protected:
    void awake() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    std::vector<float> speed;
    Ref<Text> speedText;
    int count = 0;
    bool changedTimeScale_ = false;  // whether the game's time scale is one this set
};

}  // namespace tricklet
