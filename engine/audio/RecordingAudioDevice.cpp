/*
 * Records requests instead of making sound. One-shots and loops go into one list in call order,
 * while the loop's present state is kept apart from that history.
 */
#include "engine/audio/RecordingAudioDevice.h"

#include <algorithm>

namespace tricklet {

void RecordingAudioDevice::playOneShot(const AudioClip& clip, float volume) {
    plays_.push_back({clip.name, volume, false});
}

void RecordingAudioDevice::playLoop(const AudioClip& clip, float volume) {
    plays_.push_back({clip.name, volume, true});
    loopPlaying_ = true;
    loopClip_ = clip.name;
    loopVolume_ = volume;
}

void RecordingAudioDevice::setLoopVolume(float volume) {
    // Only the current level changes; the recorded play keeps the volume it started with.
    loopVolume_ = volume;
}

void RecordingAudioDevice::stopLoop() {
    loopPlaying_ = false;
    loopClip_.clear();
}

int RecordingAudioDevice::count(const std::string& clip) const {
    // Loops are left out, so music started under the same name does not raise the count.
    return static_cast<int>(std::count_if(
        plays_.begin(), plays_.end(), [&](const Play& p) { return !p.loop && p.clip == clip; }));
}

}  // namespace tricklet
