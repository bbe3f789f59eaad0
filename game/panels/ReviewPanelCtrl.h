#pragma once
#include "engine/core/Component.h"
#include "engine/data/ReflectFwd.h"
#include "engine/ui/Graphics.h"

namespace tricklet {

// Sends the player to this app's store page. Nothing in the game opens it; a scene may.
class ReviewPanelCtrl : public Component {
  public:
    static void reflect(Reflect<ReviewPanelCtrl>& r);

    Ref<Button> okBtn;
    Ref<Button> closeBtn;

    void hidePanel();

  protected:
    void start() override;
};

}  // namespace tricklet
