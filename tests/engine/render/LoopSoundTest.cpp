// The music loop read and converted on the sound device's own thread (SDL's dummy sound
// driver): the loop asked for last is the one that plays, and a stop cancels a loop still
// on its way. A clip plays as its own samples, or converted to the device's rate.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <future>
#include <string>
#include <thread>
#include <vector>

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

    // Mono 16-bit at the device's rate is what the device plays: two bytes a sample.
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
    EXPECT_EQ(Mix_GetChunk(kLoop)->alen, 200u * 2);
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
    EXPECT_EQ(Mix_GetChunk(kLoop)->alen, 200u * 2);
}

TEST_F(LoopSound, AClipPlaysAsItsOwnSamplesOrConvertedToTheDevicesRate) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    ASSERT_EQ(rate, SdlAudioDevice::kRate);
    std::vector<int16_t> wave(441);
    for (size_t i = 0; i < wave.size(); ++i)
        wave[i] =
            static_cast<int16_t>(std::lround(12000 * std::sin(0.07 * static_cast<double>(i))));

    // The game's own format: the very samples, nothing added; played in place only from a
    // clip that lasts the run (one made for the moment may go while it plays; this one is
    // stopped before it goes).
    const Mix_Chunk* chunk = nullptr;
    for (const bool lasts : {false, true}) {
        const AudioClip own{lasts ? "kept" : "passing", rate, wave, lasts};
        device_->playLoop(own, 1.f);
        chunk = Mix_GetChunk(kLoop);
        ASSERT_NE(chunk, nullptr);
        ASSERT_EQ(chunk->alen, wave.size() * sizeof(int16_t));
        EXPECT_EQ(std::memcmp(chunk->abuf, wave.data(), chunk->alen), 0);
        EXPECT_EQ(chunk->abuf == reinterpret_cast<const Uint8*>(own.samples.data()), lasts);
        device_->stopLoop();
    }

    // Another rate is resampled to the device's: as long in time, the same sound.
    struct Case {
        int rate;
        double bytesPerSample;
    };
    for (const Case c : {Case{rate / 2, 4.0}, Case{rate * 2, 1.0}}) {
        const AudioClip other{"other" + std::to_string(c.rate), c.rate, wave};
        device_->playLoop(other, 1.f);
        chunk = Mix_GetChunk(kLoop);
        ASSERT_NE(chunk, nullptr) << c.rate;
        EXPECT_NEAR(chunk->alen, c.bytesPerSample * static_cast<double>(wave.size()), 16) << c.rate;
        EXPECT_EQ(chunk->alen % sizeof(int16_t), 0u) << c.rate;
        // The same wave, at the device's rate (even samples fall on the clip's own).
        const auto* out = reinterpret_cast<const int16_t*>(chunk->abuf);
        for (size_t k = 100; k < 300; k += 40) {
            const auto at = static_cast<size_t>(static_cast<double>(k) * c.bytesPerSample / 2);
            EXPECT_NEAR(out[at], wave[k], 120) << c.rate << " at " << k;
        }
    }
}

}  // namespace
}  // namespace tricklet
