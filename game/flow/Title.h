#pragma once
#include "engine/core/Component.h"
#include "engine/data/ReflectFwd.h"
#include "engine/ui/Graphics.h"

namespace tricklet {

// The title screen: the completion rate, and the start button into the main scene.
class Title : public Component {
  public:
    static void reflect(Reflect<Title>& r);

    Ref<Text> CompText;

    // Bound to the start button in the scene.
    void PushStartButton();
    int GetCompleteRate() const;

  protected:
    void start() override;
    void update() override;

  private:
    int framesUp_ = 0;
};

}  // namespace tricklet
