#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/data/ReflectFwd.h"
#include "engine/ui/PointerHandlers.h"

namespace tricklet {

// Sets a trigger on an animator when its object is tapped: the smallest piece of glue
// between a touch and an animation, for content that needs no script of its own (demo and
// fixture scenes, decorations that play a reaction).
class TapTrigger : public Component, public IPointerClickHandler {
  public:
    static void reflect(Reflect<TapTrigger>& r);
    Ref<Animator> animator;
    std::string trigger;

    void onPointerClick(const PointerEvent& e) override;
};

}  // namespace tricklet
