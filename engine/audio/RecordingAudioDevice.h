#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace tricklet {

// The headless device: plays nothing and remembers every request, so tests can ask what
// was heard and how loud.
class RecordingAudioDevice : public AudioDevice {
  public:
    struct Play {
        std::string clip;
        float volume = 0;  // the effective level
        bool loop = false;
    };

    void playOneShot(const AudioClip& clip, float volume) override;
    void playLoop(const AudioClip& clip, float volume) override;
    void setLoopVolume(float volume) override;
    void stopLoop() override;

    const std::vector<Play>& plays() const { return plays_; }
    // The one-shots played under this clip name.
    int count(const std::string& clip) const;
    // The last one-shot (or loop) played, if any.
    const Play* last() const { return plays_.empty() ? nullptr : &plays_.back(); }
    void clear() { plays_.clear(); }

    bool loopPlaying() const { return loopPlaying_; }
    const std::string& loopClip() const { return loopClip_; }
    float loopVolume() const { return loopVolume_; }

  private:
    std::vector<Play> plays_;
    bool loopPlaying_ = false;
    std::string loopClip_;
    float loopVolume_ = 0;
};

}  // namespace tricklet
