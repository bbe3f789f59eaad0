#include "engine/audio/AudioDevice.h"

#include "engine/audio/RecordingAudioDevice.h"

namespace tricklet {

namespace {
std::unique_ptr<AudioDevice>& slot() {
    static std::unique_ptr<AudioDevice> device;
    return device;
}
}  // namespace

AudioDevice& AudioDevice::current() {
    auto& d = slot();
    if (!d) d = std::make_unique<RecordingAudioDevice>();
    return *d;
}

void AudioDevice::install(std::unique_ptr<AudioDevice> device) {
    slot() = std::move(device);
}

}  // namespace tricklet
