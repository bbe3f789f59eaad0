#pragma once
#include <filesystem>

#include "tests/support/fakes/FakeAdSdk.h"
#include "tests/support/fakes/FakeAttribution.h"
#include "tests/support/fakes/FakePackageQuery.h"
#include "tests/support/fakes/FakeReachability.h"
#include "tests/support/fakes/FakeRemoteConfig.h"

namespace tricklet {

// Puts the service fakes in place (and the content folder's build settings in force), as
// every headless run of the game starts: online, with an ad SDK and remote settings that
// wait to be told, no application installed, and web requests that fail at once (a test
// that plays against a server of its own turns them back on).
struct FakeServices {
    FakeAdSdk* ads = nullptr;
    FakeReachability* network = nullptr;
    FakeAttribution* attribution = nullptr;
    FakeRemoteConfig* remoteConfig = nullptr;
    FakePackageQuery* packages = nullptr;

    static FakeServices install(const std::filesystem::path& contentRoot);
    // Back to the idle services, so no fake outlives the run that made it.
    static void uninstall();
};

}  // namespace tricklet
