#pragma once
#include "engine/audio/AudioLibrary.h"
#include "engine/core/Component.h"
#include "engine/data/ReflectFwd.h"

namespace tricklet {

// A place sound comes from, with its own volume. One-shots overlap freely; a looping
// source is the music: one loop plays at a time, and changing the source's volume changes
// the loop's level at once.
//
// Scene fields: "clip", "volume", "loop", "playOnAwake".
class AudioSource : public Component {
  public:
    static void reflect(Reflect<AudioSource>& r);

    AudioClipRef clip;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    void setVolume(float v);
    // Plays `c` once at this source's volume times `volumeScale`.
    void playOneShot(const AudioClip& c, float volumeScale = 1);
    // Plays `clip`: as the music loop when `loop` is set, else once.
    void play();
    void stop();
    bool isPlaying() const { return playing_; }

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    float volume_ = 1;
    bool playing_ = false;
};

}  // namespace tricklet
