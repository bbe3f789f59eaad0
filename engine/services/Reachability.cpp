/*
 * Holds the network check used by the current Runtime and gives printable names for its answers.
 * The default object reports a local network without looking at the device; install() swaps it for
 * another.
 */
#include "engine/services/Reachability.h"

#include "engine/core/Runtime.h"

namespace tricklet {

namespace {

class AssumedOnline final : public Reachability {
  public:
    NetworkReachability internetReachability() const override {
        return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
};

struct ReachabilitySlot {
    std::unique_ptr<Reachability> service = std::make_unique<AssumedOnline>();
};
std::unique_ptr<Reachability>& slot() {
    return Runtime::current().state<ReachabilitySlot>().service;
}

}  // namespace

const char* toString(NetworkReachability r) {
    switch (r) {
        case NetworkReachability::NotReachable:
            return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork:
            return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork:
            return "ReachableViaLocalAreaNetwork";
    }
    // Only a value outside the enumeration, such as one cast from an integer, gets here.
    return "NotReachable";
}

Reachability& Reachability::current() {
    return *slot();
}

void Reachability::install(std::unique_ptr<Reachability> reachability) {
    // Null restores the default, so the slot is not left empty for current().
    slot() = reachability ? std::move(reachability) : std::make_unique<AssumedOnline>();
}

}  // namespace tricklet
