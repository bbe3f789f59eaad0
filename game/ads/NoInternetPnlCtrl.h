#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/ReflectFwd.h"

namespace tricklet {

class Button;

// "No internet" panel: raised by MAXAdManager while the device is offline. Its OK button
// closes it only once the network is back, and starts the ad SDK if it never started.
class NoInternetPnlCtrl : public Component {
  public:
    Ref<Button> okBtn;
    static void reflect(Reflect<NoInternetPnlCtrl>& r);

    void showPnl();
    void hidePnl();
    void PushOkBtn();

  protected:
    void start() override;
};

}  // namespace tricklet
