/*
 * Switches a button between live and dimmed, changing its interactable flag and its opacity
 * together.
 */
#include "game/core/ButtonLook.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphics.h"

namespace tricklet {

namespace {
constexpr float kDimmedAlpha = 0.4f;
}

void setButtonLive(Button& button, bool live) {
    button.interactable = live;
    GameObject& object = button.gameObject();
    auto* group = object.getComponent<CanvasGroup>();
    // An existing group is reused, so repeated calls do not pile up components.
    if (!group) group = object.addComponent<CanvasGroup>();
    group->alpha = live ? 1.f : kDimmedAlpha;
}

}  // namespace tricklet
