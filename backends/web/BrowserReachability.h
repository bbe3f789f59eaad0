#pragma once
#include "engine/services/Reachability.h"

namespace tricklet {

// Reachability in the browser: what the browser says of its connection (navigator.onLine),
// which counts as a local network. `forcedOffline` always answers "not reachable".
class BrowserReachability final : public Reachability {
  public:
    explicit BrowserReachability(bool forcedOffline = false) : forcedOffline_(forcedOffline) {}
    NetworkReachability internetReachability() const override;

  private:
    bool forcedOffline_;
};

}  // namespace tricklet
