/*
 * Plays a clip through the current audio device, either as a one-shot or as the single music loop.
 * Sources share `loopOwner`, and only the owner may change the loop's volume or stop it. Enabling
 * may start playback, and disabling stops the loop if this source owns it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClipField.h"
#include "engine/core/Debug.h"

namespace tricklet {

namespace {
// Only the last source to start the loop owns it.
const AudioSource* loopOwner = nullptr;
}  // namespace

void AudioSource::reflect(Reflect<AudioSource>& r) {
    r.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume_)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake);
    r.call("play", &AudioSource::play).call("stop", &AudioSource::stop);
}

void AudioSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.f, 1.f);
    if (playing_ && loop && loopOwner == this) AudioDevice::current().setLoopVolume(volume_);
}

void AudioSource::playOneShot(const AudioClip& c, float volumeScale) {
    // A negative scale counts as 0, while one above 1 is kept: volume 0.5 with scale 1.5 plays at
    // 0.75.
    AudioDevice::current().playOneShot(c, volume_ * std::max(0.f, volumeScale));
}

void AudioSource::play() {
    if (!clip.known()) {
        // An empty clip is a valid choice and stays silent; only a name the library lacks is
        // logged.
        if (!clip.empty()) Debug::log("AudioSource " + name() + ": no sound \"" + clip.name + "\"");
        return;
    }
    if (loop) {
        // The music is the longest clip there is: the device may read it off the frame.
        AudioDevice::current().playLoopFrom(clip.fetcher(), volume_);
        // Taking ownership cuts off the earlier source: its stop() and setVolume() no longer reach
        // the device.
        loopOwner = this;
        playing_ = true;
    } else if (const AudioClip* c = clip.get()) {
        // One-shots leave `playing_` false, so stop() does not cut them short.
        AudioDevice::current().playOneShot(*c, volume_);
    }
}

void AudioSource::stop() {
    if (playing_ && loopOwner == this) {
        AudioDevice::current().stopLoop();
        loopOwner = nullptr;
    }
    playing_ = false;
}

void AudioSource::onEnable() {
    if (playOnAwake && !playing_) play();
}

void AudioSource::onDisable() {
    stop();
}

}  // namespace tricklet
