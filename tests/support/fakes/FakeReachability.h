#pragma once
#include "engine/services/Reachability.h"

namespace tricklet {

// A network state that tests switch by hand; it counts how often the game looked.
class FakeReachability final : public Reachability {
  public:
    NetworkReachability state = NetworkReachability::ReachableViaLocalAreaNetwork;
    mutable int queries = 0;

    void setOnline(bool on) {
        state = on ? NetworkReachability::ReachableViaLocalAreaNetwork
                   : NetworkReachability::NotReachable;
    }
    NetworkReachability internetReachability() const override {
        ++queries;
        return state;
    }
};

}  // namespace tricklet
