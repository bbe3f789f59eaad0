#pragma once
#include "tests/support/fakes/FakeAdSdk.h"
#include "tests/support/fakes/FakeAttribution.h"
#include "tests/support/fakes/FakePackageQuery.h"
#include "tests/support/fakes/FakeReachability.h"
#include "tests/support/fakes/FakeRemoteConfig.h"

namespace tricklet {

// The service fakes a headless test starts with: online, with an ad SDK and remote settings
// that wait to be told, no application installed, and web requests that fail at once (a
// test that plays against a server of its own turns them back on). `install` puts them in
// the current runtime's service slots, which own them; the pointers stay good while that
// runtime lives.
struct FakeServices {
    FakeAdSdk* ads = nullptr;
    FakeReachability* network = nullptr;
    FakeAttribution* attribution = nullptr;
    FakeRemoteConfig* remoteConfig = nullptr;
    FakePackageQuery* packages = nullptr;

    void install();
};

}  // namespace tricklet
