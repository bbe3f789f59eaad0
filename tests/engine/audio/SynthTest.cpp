/*
 * Renders sound recipes to 16-bit samples and measures the result, and checks how note names and
 * faulty recipes are read. The shipped recipe file is parsed afresh for each library, which
 * AudioLibrary::fromJson returns either as a value or as a list of errors. The remaining tests
 * call noteFrequency and parseSoundRecipes directly and render nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/Synth.h"

using namespace tricklet;

namespace {
// The folder is fixed at compile time by TRICKLET_CONTENT_DIR. A missing or malformed file makes
// parse throw, which fails the calling test.
nlohmann::json shippedRecipes() {
    std::ifstream in(std::string(TRICKLET_CONTENT_DIR) + "/" + AudioLibrary::kRecipeFile);
    return nlohmann::json::parse(in);
}
}  // namespace

// Every shipped sound is short, audible, unclipped and unlike every other one.
TEST(Synth, TheShippedSoundsAreShortAudibleAndDistinct) {
    auto read = AudioLibrary::fromJson(shippedRecipes());
    ASSERT_TRUE(read) << read.error().front();
    auto& lib = read.value();
    // Holds whole sample arrays, so two sounds count as equal only when each sample matches.
    std::set<std::vector<int16_t>> seen;
    for (const std::string& name : lib->names()) {
        const AudioClip* clip = lib->clip(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->name, name);
        EXPECT_TRUE(clip->lastsTheRun) << name << ": the library keeps its clips for the run";
        EXPECT_GT(clip->length(), 0.02f) << name;
        EXPECT_LT(clip->length(), name == "bgm" ? 6.f : 2.f) << name;
        double energy = 0;
        int peak = 0, atLimit = 0;
        for (int16_t s : clip->samples) {
            // Summed as double: a square can reach 2^30, so an int would overflow after a few loud
            // samples.
            energy += static_cast<double>(s) * s;
            // Widened to int before abs, because -32768 has no positive counterpart in 16 bits.
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            atLimit += std::abs(static_cast<int>(s)) >= 32000 ? 1 : 0;
        }
        // The root mean square measures loudness over the whole clip, while the peak looks at one
        // sample. A lone click in silence could pass the peak check and still fail this one.
        const double rms = std::sqrt(energy / static_cast<double>(clip->samples.size()));
        EXPECT_GT(rms, 300) << name << " is nearly silent";
        EXPECT_GT(peak, 3000) << name;
        // Under one percent of the samples may be at 32000 or beyond; a clip of 10,000 samples may
        // have at most 99.
        EXPECT_LT(atLimit, static_cast<int>(clip->samples.size()) / 100) << name << " clips";
        EXPECT_TRUE(seen.insert(clip->samples).second) << name << " sounds like another sound";
    }
    EXPECT_EQ(seen.size(), 41u);  // the 40 effects and the music loop
}

TEST(Synth, RenderingIsTheSameEveryTime) {
    auto a = AudioLibrary::fromJson(shippedRecipes());
    auto b = AudioLibrary::fromJson(shippedRecipes());
    ASSERT_TRUE(a && b);
    // The libraries are built separately, so equal samples mean that rendering, noise included,
    // depends on the recipe alone.
    EXPECT_EQ(a.value()->clip("bomb")->samples, b.value()->clip("bomb")->samples);
}

// The values follow equal temperament from A4 = 440: C5 is three semitones up, 440 * 2^(3/12) =
// 523.25, and Bb3 is eleven down, 440 * 2^(-11/12) = 233.08. A name needs a capital letter and an
// octave, so "C#" and "c4" give no value.
TEST(Synth, NotesNameTheirPitches) {
    EXPECT_FLOAT_EQ(*noteFrequency("A4"), 440.f);
    EXPECT_NEAR(*noteFrequency("C5"), 523.25f, 0.01f);
    EXPECT_NEAR(*noteFrequency("F#4"), 369.99f, 0.01f);
    EXPECT_NEAR(*noteFrequency("Bb3"), 233.08f, 0.01f);
    for (const char* bad : {"", "H4", "C", "C#", "C9", "c4", "A44"})
        EXPECT_FALSE(noteFrequency(bad)) << bad;
}

TEST(Synth, BadRecipesAreReportedByName) {
    // One good recipe sits among five bad ones. In "long" the voice starts at 5 and lasts 9, so it
    // ends at 14, and the error is laid on the sound as a whole.
    const auto doc = nlohmann::json::parse(R"({"sounds": {
        "ok": {"voices": [{"wave": "sine", "freq": "C5", "dur": 0.1}]},
        "waves": {"voices": [{"wave": "kazoo", "freq": 440, "dur": 0.1}]},
        "pitch": {"voices": [{"wave": "sine", "freq": "Q9", "dur": 0.1}]},
        "long": {"voices": [{"wave": "sine", "freq": 440, "dur": 9, "start": 5}]},
        "empty": {"voices": []},
        "typo": {"voices": [{"wave": "sine", "freq": 440, "druation": 0.1}]}
    }})");
    const SoundRecipeFile file = parseSoundRecipes(doc);
    EXPECT_FALSE(file.ok());
    std::string all;
    // The errors are joined so that each place can be searched for regardless of order. The colon
    // in "/sounds/long:" makes the pointer end at the sound itself.
    for (auto& e : file.errors) all += e + "\n";
    for (const char* where : {"/sounds/waves/voices/0/wave", "/sounds/pitch/voices/0/freq",
                              "/sounds/long:", "/sounds/empty:", "/sounds/typo/voices/0/druation"})
        EXPECT_NE(all.find(where), std::string::npos) << where << " in\n" << all;
    // A bad neighbour must not cause a complaint about the good recipe.
    EXPECT_EQ(all.find("/sounds/ok"), std::string::npos);
}
