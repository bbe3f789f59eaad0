#pragma once
#include "engine/core/SingletonBehaviour.h"

namespace tricklet {

// The animator-driven touch lock: a full-screen blocker over the stage.
class OverRayManager : public SingletonBehaviour<OverRayManager> {
  public:
    static void reflect(Reflect<OverRayManager>& r);
    // The blocker is up exactly when the stage may not be touched.
    void EnableTouchScreen(bool canTouch);

  private:
    Ref<GameObject> overRay;
};

}  // namespace tricklet
