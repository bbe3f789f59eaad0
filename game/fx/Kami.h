#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/ReflectFwd.h"

namespace tricklet {

// One falling, spinning paper piece of a confetti burst. Its picture is its object's Image.
class Kami : public Component {
  public:
    static void reflect(Reflect<Kami>& r);

    // Turn per step about each axis, in degrees, and drift and fall per step, in world
    // units; a step is 1/60 s of real time, so the burst looks the same at any frame rate.
    int x = 0, y = 0, z = 0;
    float rndX = 0;
    float rndY = 0;
    // The lower-left corner of the camera's view, in world units: below it the piece goes.
    Vec2 destroyPos;

    // The seven paper colours, by index.
    static Color paperColor(int index);
    // How the piece is shown after turning `degX` and `degY` about the screen's x and y
    // axes: a flat picture seen at an angle, its height and width shortened by the cosines.
    static Vec2 spinScale(float degX, float degY, float baseScale);

  protected:
    void awake() override;
    void update() override;

  private:
    static constexpr float kScale = 1.2f;
    float angleX_ = 0, angleY_ = 0;
};

}  // namespace tricklet
