/*
 * Keeps one audio device per Runtime. The first current() without a device creates the recorder.
 * install() destroys the device it replaces, so a reference from current() must not be held across
 * it.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/Runtime.h"

namespace tricklet {

namespace {
struct AudioSlot {
    std::unique_ptr<AudioDevice> device;
};
std::unique_ptr<AudioDevice>& slot() {
    return Runtime::current().state<AudioSlot>().device;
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
