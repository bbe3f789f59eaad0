#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tricklet {

// A sound in memory: mono 16-bit samples.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<int16_t> samples;  // mono
    // The clip stays where it is, unchanged, until the sound device has closed (the
    // library's clips, kept for the run): a device may play the samples in place.
    bool lastsTheRun = false;
    float length() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate)
                              : 0.f;
    }
};

// Where sound goes. The headless recorder is the default; the SDL backend installs its own.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    virtual void playOneShot(const AudioClip& clip, float volume) = 0;  // overlapping freely
    virtual void playLoop(const AudioClip& clip, float volume) = 0;     // one music loop at a time
    virtual void setLoopVolume(float volume) = 0;
    virtual void stopLoop() = 0;
    // The music loop from the clip `fetch` reads or makes (on any thread; null: no loop).
    // A device may fetch and prepare it off the main thread and start the loop once it is
    // ready, a moment late rather than holding up the frame (a long loop is megabytes read
    // from the cache and converted); a later loop or stopLoop cancels it. This one fetches
    // and starts it at once.
    virtual void playLoopFrom(const std::function<const AudioClip*()>& fetch, float volume) {
        if (const AudioClip* clip = fetch())
            playLoop(*clip, volume);
        else
            stopLoop();
    }
    static AudioDevice& current();
    static void install(std::unique_ptr<AudioDevice> device);
};

}  // namespace tricklet
