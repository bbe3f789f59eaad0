#pragma once
#include <SDL2/SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace tricklet {

// Sound through SDL2_mixer. The mixer starts with 8 channels and silently drops a one-shot
// when all are busy, so 32 are kept for one-shots (the oldest gives way when all 32 play)
// and one more for the music loop. The device is opened in the mixer's format and clips
// are converted to it, never the other way round.
class SdlAudioDevice : public AudioDevice {
  public:
    static constexpr int kOneShotChannels = 32;
    static constexpr int kLoopChannel = 0;

    // The device, or null (with one log line) when the machine has no sound; the game then
    // keeps the silent default device.
    static std::unique_ptr<SdlAudioDevice> open();
    ~SdlAudioDevice() override;

    void playOneShot(const AudioClip& clip, float volume) override;
    void playLoop(const AudioClip& clip, float volume) override;
    void setLoopVolume(float volume) override;
    void stopLoop() override;

  private:
    SdlAudioDevice(int rate, Uint16 format, int channels)
        : rate_(rate), format_(format), channels_(channels) {}
    struct Converted {
        // Not a vector: the buffer is written whole before it is read, and zeroing a
        // long loop's megabytes first cost a millisecond of the start.
        std::unique_ptr<Uint8[]> bytes;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* chunkFor(const AudioClip& clip);

    int rate_;
    Uint16 format_;
    int channels_;
    std::map<std::tuple<const AudioClip*, std::string, size_t, int>, Converted> chunks_;
};

}  // namespace tricklet
