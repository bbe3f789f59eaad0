#pragma once
#include "engine/core/RectTransform.h"
#include "engine/core/SingletonBehaviour.h"

namespace tricklet {

// Shows one room of a stage by moving the stage's own rectangle (no camera moves).
class CameraManager : public SingletonBehaviour<CameraManager> {
  public:
    static void reflect(Reflect<CameraManager>& r);
    // Brings `room`'s anchor point to the origin of `stage`'s parent.
    void moveCam(RectTransform& stage, const RectTransform& room);
};

}  // namespace tricklet
