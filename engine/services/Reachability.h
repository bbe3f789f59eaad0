#pragma once
#include <memory>

namespace tricklet {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

const char* toString(NetworkReachability r);

// Whether the device could reach the internet right now, and over what. It only looks at
// the device's own network state; it sends nothing.
class Reachability {
  public:
    virtual ~Reachability() = default;
    virtual NetworkReachability internetReachability() const = 0;

    // The one in use. Until one is installed the network counts as reachable over a local
    // network, so a run without a platform layer never raises the no-internet panel.
    static Reachability& current();
    static void install(std::unique_ptr<Reachability> reachability);
};

}  // namespace tricklet
