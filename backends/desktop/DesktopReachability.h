#pragma once
#include "engine/services/Reachability.h"

namespace tricklet {

// Reachability on a desktop: online when some network interface other than loopback is
// up and has an address (there is no carrier network here, so that counts as a local
// network). `forcedOffline` (the --offline switch) always answers "not reachable".
class DesktopReachability final : public Reachability {
  public:
    explicit DesktopReachability(bool forcedOffline = false) : forcedOffline_(forcedOffline) {}
    NetworkReachability internetReachability() const override;

  private:
    bool forcedOffline_;
};

}  // namespace tricklet
