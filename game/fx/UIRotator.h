#pragma once
#include "engine/core/Component.h"
#include "engine/data/ReflectFwd.h"

namespace tricklet {

// Turns its object steadily about the screen axis, counter-clockwise: a degree per 1/60 s of
// real time (a full turn every six seconds on any display).
class UIRotator : public Component {
  public:
    static void reflect(Reflect<UIRotator>& r);
    static constexpr float kDegreesPerStep = 1;

  protected:
    void update() override;
};

}  // namespace tricklet
