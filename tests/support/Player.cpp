#include "tests/support/Player.h"

#include "engine/audio/RecordingAudioDevice.h"
#include "tests/support/fakes/FakeServices.h"

namespace tricklet {

namespace detail {
namespace {
RuntimeHost::Options hostOptions(const PlayerOptions& o) {
    RuntimeHost::Options h;
    h.content = o.content;
    h.language = o.language;
    h.seed = o.seed;
    h.echoLog = o.echoLog;
    h.dataDir = o.dataDir;
    return h;
}
}  // namespace

PlayerHost::PlayerHost(const PlayerOptions& options) : host(hostOptions(options)) {}
}  // namespace detail

Player::Player() : Player(Options{}) {}

Player::Player(Options options)
    : detail::PlayerHost(options),
      PlayDriver(host.engine(), host.log()),
      options_(std::move(options)) {
    if (options_.fakeServices) {
        auto fakes = FakeServices::install(options_.content);
        ads_ = fakes.ads;
        network_ = fakes.network;
        attribution_ = fakes.attribution;
        remoteConfig_ = fakes.remoteConfig;
        packages_ = fakes.packages;
    }
    if (!options_.scene.empty()) loadScene(options_.scene);
}

Player::~Player() {
    if (options_.fakeServices) FakeServices::uninstall();
}

RecordingAudioDevice& Player::sounds() {
    if (auto* recorder = dynamic_cast<RecordingAudioDevice*>(&AudioDevice::current()))
        return *recorder;
    AudioDevice::install(std::make_unique<RecordingAudioDevice>());
    return static_cast<RecordingAudioDevice&>(AudioDevice::current());
}

}  // namespace tricklet
