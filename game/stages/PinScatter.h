#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace tricklet {

// The pins flying apart when a throw hits them, shared by both bowling stages: every pin
// hops outwards to twice its distance from the middle, ten units lower, and lands tumbled
// by 45 to 120 degrees one way or the other. It happens once per play: a throw that calls
// it again finds the pins already down.
class PinScatter {
  public:
    // The tweens end with `owner` (the stage script), so none outlives its stage.
    void scatter(const std::vector<Ref<GameObject>>& pins, const Object& owner);
    bool scattered() const { return scattered_; }

    // A tumble: uniform over -120..-45 and 45..120 degrees, drawn once (never redrawn
    // until it falls outside the band, which a bad random source could make endless).
    static float tumbleAngle();

  private:
    bool scattered_ = false;
};

}  // namespace tricklet
