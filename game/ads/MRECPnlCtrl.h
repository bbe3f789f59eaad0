#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/ReflectFwd.h"
#include "engine/routine/Routine.h"

namespace tricklet {

class Button;

// A panel that presents the centred rectangle ad over a dark background: a second after
// it is enabled the ad comes up (and the banner and bottom rectangle go); closing it
// reverses that.
class MRECPnlCtrl : public Component {
  public:
    Ref<GameObject> BGBlack;
    // The close button, when the scene binds it here rather than calling PushCloseBtn.
    Ref<Button> closeBtn;
    static void reflect(Reflect<MRECPnlCtrl>& r);

    void PushCloseBtn();

  protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;

  private:
    Routine ShowMRECPnlDelay();
    RoutineHandle delay_;
};

}  // namespace tricklet
