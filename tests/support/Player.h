#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/host/PlayDriver.h"
#include "app/host/RuntimeHost.h"
#include "tests/support/fakes/FakeServices.h"

namespace tricklet {

class RecordingAudioDevice;

struct PlayerOptions {
    std::filesystem::path content = TRICKLET_CONTENT_DIR;
    std::string scene;  // loaded at once when given
    std::string language = "en";
    uint64_t seed = 1;
    bool echoLog = false;  // also print the log as it is written
    // Installs the scriptable ad SDK, network, attribution, remote settings and package
    // fakes; a test of the desktop services turns this off and installs those.
    bool fakeServices = true;
    // Where the preference store lives; empty gives this Player a fresh temporary
    // directory, removed with it, so no test ever touches the player's own data.
    std::filesystem::path dataDir;
    std::filesystem::path iconDir;  // the extracted icons; empty: none
};

namespace detail {
// Holds the host (and the fakes it installs) so that they are up before the driver.
struct PlayerHost {
    explicit PlayerHost(const PlayerOptions& options);
    FakeServices fakes;
    RuntimeHost host;
};
}  // namespace detail

// Plays the real game on the headless backend through the runtime host, as a person
// would (see PlayDriver), with the content's build settings and the service fakes that a
// test drives event by event.
class Player : private detail::PlayerHost, public PlayDriver {
  public:
    using Options = PlayerOptions;

    Player();
    explicit Player(const Options& options);
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // The service fakes (only with Options::fakeServices).
    FakeAdSdk& ads() { return *fakes.ads; }
    FakeReachability& network() { return *fakes.network; }
    FakeAttribution& attribution() { return *fakes.attribution; }
    FakeRemoteConfig& remoteConfig() { return *fakes.remoteConfig; }
    FakePackageQuery& packages() { return *fakes.packages; }

    // The preference store's directory for this run.
    const std::filesystem::path& dataDir() const { return host.dataDir(); }
    // The headless sound device and what it has heard (installs a fresh recorder when
    // another device is playing).
    RecordingAudioDevice& sounds();
};

}  // namespace tricklet
