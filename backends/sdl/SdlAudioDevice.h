#pragma once
#include <SDL2/SDL_mixer.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace tricklet {

// Sound through SDL2_mixer. The mixer starts with 8 channels and silently drops a one-shot
// when all are busy, so 32 are kept for one-shots (the oldest gives way when all 32 play)
// and one more for the music loop. The device mixes in the clips' own format (mono 16-bit at
// the rate the game's sounds are made at), so the library's clips play from their own
// samples and any other clip is kept as one copy of them; a clip at another rate is converted to
// the device's, never the other way round (SDL makes the speakers' stereo from the mixed mono). A
// loop asked for with playLoopFrom is read and converted on a thread of the device's own and starts
// once it is ready (the title's music cost the start-up's first frame a couple of milliseconds).
class SdlAudioDevice : public AudioDevice {
  public:
    static constexpr int kOneShotChannels = 32;
    static constexpr int kLoopChannel = 0;
    static constexpr int kRate = 44100;

    // The device, or null (with one log line) when the machine has no sound; the game then
    // keeps the silent default device.
    static std::unique_ptr<SdlAudioDevice> open();
    ~SdlAudioDevice() override;

    void playOneShot(const AudioClip& clip, float volume) override;
    void playLoop(const AudioClip& clip, float volume) override;
    void setLoopVolume(float volume) override;
    void stopLoop() override;
    void playLoopFrom(const std::function<const AudioClip*()>& fetch, float volume) override;

  private:
    SdlAudioDevice(int rate, Uint16 format, int channels);
    // The loop waiting for its clip, and what tells it from a later one.
    struct LoopJob {
        std::function<const AudioClip*()> fetch;
        unsigned long generation = 0;
    };
    void prepareLoops();
    void startLoop(Mix_Chunk* chunk, float volume);
    // Logs what went wrong on the loop thread (the log is the main thread's).
    void reportFailures();
    struct Converted {
        // Not a vector: the buffer is written whole before it is read, and zeroing a
        // long loop's megabytes first cost a millisecond of the start.
        std::unique_ptr<Uint8[]> bytes;  // none for a clip played in place
        const Uint8* samples = nullptr;  // what the chunk plays: `bytes`, or the clip's own
        Uint32 size = 0;
        Mix_Chunk* chunk = nullptr;
    };
    // The clip's samples in the device's format (null: SDL cannot convert them).
    std::optional<Converted> convert(const AudioClip& clip) const;
    Mix_Chunk* chunkFor(const AudioClip& clip);

    int rate_;
    Uint16 format_;
    int channels_;
    std::mutex chunksGuard_;  // the loop is converted on the loop thread
    std::map<std::tuple<const AudioClip*, std::string, size_t, int>, Converted> chunks_;
    std::vector<std::string> failures_;  // under chunksGuard_
    // The loop thread's work: the newest loop asked for, cancelled by a later loop, a stop
    // or the device closing (each bumps the generation under loopGuard_, which also orders
    // the thread's start of a loop against them).
    std::mutex loopGuard_;
    std::condition_variable loopWake_;
    std::optional<LoopJob> loopJob_;
    unsigned long loopGeneration_ = 0;
    float loopVolume_ = 1;
    bool closing_ = false;
    std::thread loopThread_;
};

}  // namespace tricklet
