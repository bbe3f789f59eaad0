// The music loop read and converted on the sound device's own thread (SDL's dummy sound
// driver): the loop asked for last is the one that plays, and a stop cancels a loop still
// on its way.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>

#include "backends/sdl/SdlAudioDevice.h"

namespace tricklet {
namespace {

constexpr int kLoop = SdlAudioDevice::kLoopChannel;

class LoopSound : public testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        device_ = SdlAudioDevice::open();
        ASSERT_NE(device_, nullptr);
    }

    // Mono 16-bit at the device's rate becomes stereo: four bytes a sample.
    static AudioClip clip(const char* name, size_t samples) {
        return AudioClip{name, 44100, std::vector<int16_t>(samples, 1000)};
    }

    std::unique_ptr<SdlAudioDevice> device_;
};

TEST_F(LoopSound, TheLoopAskedForLastPlaysAndAStopCancelsOneOnItsWay) {
    const AudioClip first = clip("first", 100), second = clip("second", 200);
    // A loop whose clip is still being read (the thread has taken it) until `release`.
    auto slowFirst = [this, &first](std::shared_future<void> gate) {
        std::promise<void> taken;
        auto reading = taken.get_future();
        device_->playLoopFrom(
            [gate, &first, &taken] {
                taken.set_value();
                gate.wait();
                return &first;
            },
            1.f);
        reading.wait();
    };
    std::promise<void> release;
    slowFirst(release.get_future().share());
    device_->playLoopFrom([&second] { return &second; }, 0.5f);
    release.set_value();
    // Wait for the second loop to start on the loop thread.
    for (int i = 0; i < 500 && !Mix_Playing(kLoop); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(Mix_Playing(kLoop));
    EXPECT_EQ(Mix_GetChunk(kLoop)->alen, 200u * 4);
    EXPECT_EQ(Mix_Volume(kLoop, -1), MIX_MAX_VOLUME / 2);

    // A loop still being read when the music is stopped never starts.
    std::promise<void> later;
    slowFirst(later.get_future().share());
    EXPECT_FALSE(Mix_Playing(kLoop)) << "the loop before stops at once";
    device_->stopLoop();
    later.set_value();
    // The thread decides in microseconds once the clip is read; a loop started wrongly
    // would be playing well within this.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(Mix_Playing(kLoop));

    // One ready at once (playLoop) starts at once, and a loop on its way does not replace it.
    device_->playLoopFrom([&first] { return &first; }, 1.f);
    device_->playLoop(second, 1.f);
    ASSERT_TRUE(Mix_Playing(kLoop));
    EXPECT_EQ(Mix_GetChunk(kLoop)->alen, 200u * 4);
}

}  // namespace
}  // namespace tricklet
