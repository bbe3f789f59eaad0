#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/host/PlayDriver.h"
#include "app/host/RuntimeHost.h"

namespace tricklet {

class FakeAdSdk;
class FakeReachability;
class FakeAttribution;
class FakeRemoteConfig;
class FakePackageQuery;
class RecordingAudioDevice;

struct PlayerOptions {
    std::filesystem::path content = TRICKLET_CONTENT_DIR;
    std::string scene;  // loaded at once when given
    std::string language = "en";
    uint64_t seed = 1;
    bool echoLog = false;  // also print the log as it is written
    // Installs the scriptable ad SDK, network and attribution fakes (and the shipped
    // build settings); a test of the desktop services turns this off and installs those.
    bool fakeServices = true;
    // Where the preference store lives; empty gives this Player a fresh temporary
    // directory, removed with it, so no test ever touches the player's own data.
    std::filesystem::path dataDir;
};

namespace detail {
// Holds the host so that it is up before the driver that plays on it.
struct PlayerHost {
    explicit PlayerHost(const PlayerOptions& options);
    RuntimeHost host;
};
}  // namespace detail

// Plays the real game on the headless backend through the runtime host, as a person
// would (see PlayDriver), with the service fakes a test drives event by event.
class Player : private detail::PlayerHost, public PlayDriver {
  public:
    using Options = PlayerOptions;

    Player();
    explicit Player(Options options);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // The service fakes (only with Options::fakeServices).
    FakeAdSdk& ads() { return *ads_; }
    FakeReachability& network() { return *network_; }
    FakeAttribution& attribution() { return *attribution_; }
    FakeRemoteConfig& remoteConfig() { return *remoteConfig_; }
    FakePackageQuery& packages() { return *packages_; }

    // The preference store's directory for this run.
    const std::filesystem::path& dataDir() const { return host.dataDir(); }
    // The headless sound device and what it has heard (installs a fresh recorder when
    // another device is playing).
    RecordingAudioDevice& sounds();

  private:
    Options options_;
    FakeAdSdk* ads_ = nullptr;
    FakeReachability* network_ = nullptr;
    FakeAttribution* attribution_ = nullptr;
    FakeRemoteConfig* remoteConfig_ = nullptr;
    FakePackageQuery* packages_ = nullptr;
};

}  // namespace tricklet
