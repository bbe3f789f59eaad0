#pragma once
#include <memory>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace tricklet {

// An animator's controller as the scene hands it over: the shared controller and, for each
// of its track paths, the object below the animator that the path named when the scene was
// parsed.
struct ControllerAsset {
    std::shared_ptr<const AnimatorController> controller;
    std::vector<Ref<GameObject>> pathObjects;  // by AnimatorController::trackPaths index
};

}  // namespace tricklet
