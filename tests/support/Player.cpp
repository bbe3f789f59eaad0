/*
 * Builds a whole game for a test from its options. The host part comes first, since the driver is
 * bound to its engine and log, and the starting scene, if one is named, is loaded last.
 */
#include "tests/support/Player.h"

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/settings/Settings.h"

namespace tricklet {

namespace detail {
namespace {
RuntimeHost::Options hostOptions(const PlayerOptions& o, FakeServices& fakes) {
    RuntimeHost::Options h;
    h.content = o.content;
    h.language = o.language;
    h.seed = o.seed;
    h.echoLog = o.echoLog;
    h.dataDir = o.dataDir;
    h.iconDir = o.iconDir;
    // The shipped build settings, without the player's own overrides.
    h.settingsFiles = Settings::shippedFiles(o.content);
    // The hook keeps a reference to the fakes, so they must still exist when the host calls it.
    if (o.fakeServices) h.installServices = [&fakes](const Settings&) { fakes.install(); };
    return h;
}
}  // namespace

PlayerHost::PlayerHost(const PlayerOptions& options) : host(hostOptions(options, fakes)) {
    if (!host.startError().empty()) Engine::fatal(host.startError());
}
}  // namespace detail

Player::Player() : Player(Options{}) {}

Player::Player(const Options& options)
    : detail::PlayerHost(options), PlayDriver(host.engine(), host.log()) {
    if (!options.scene.empty()) loadScene(options.scene);
}

// Puts a recorder in place if the current device isn't one; sounds played before that are not in
// it.
RecordingAudioDevice& Player::sounds() {
    if (auto* recorder = dynamic_cast<RecordingAudioDevice*>(&AudioDevice::current()))
        return *recorder;
    host.setAudioDevice(std::make_unique<RecordingAudioDevice>());
    return static_cast<RecordingAudioDevice&>(AudioDevice::current());
}

}  // namespace tricklet
