// The stage core's costs: storing one preference, reading the stage flags the way stage
// select does, and making every sound effect at start-up.
#include <benchmark/benchmark.h>

#include <fstream>

#include "app/host/TempDir.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/ProgressKeys.h"
#include "game/fx/AudioManager.h"

using namespace tricklet;

namespace {

// One write, committed to the file before setInt returns (WAL, synchronous=NORMAL).
void BM_PrefsCommittedWrite(benchmark::State& state) {
    TempDir dir;
    PlayerPrefs::open(dir.path());
    int v = 0;
    for (auto _ : state) PlayerPrefs::setInt("PLAY_OK_STAGE", ++v & 0xff);
    PlayerPrefs::close();
    PlayerPrefs::deleteAll();
}
BENCHMARK(BM_PrefsCommittedWrite)->Repetitions(5)->ReportAggregatesOnly(true);

// 1,000 flag reads: the clear and complete flags of the 20 stages, 25 times over.
void BM_StageFlagReads1000(benchmark::State& state) {
    TempDir dir;
    PlayerPrefs::open(dir.path());
    for (int i = 0; i < 20; i += 2) PlayerPrefs::setInt(ProgressKeys::clear(i), 1);
    for (int i = 0; i < 20; i += 3) PlayerPrefs::setInt(ProgressKeys::complete(i), 1);
    for (auto _ : state) {
        int found = 0;
        for (int round = 0; round < 25; ++round)
            for (int i = 0; i < 20; ++i) {
                found += PlayerPrefs::hasKey(ProgressKeys::clear(i)) ? 1 : 0;
                found += PlayerPrefs::hasKey(ProgressKeys::complete(i)) ? 1 : 0;
            }
        benchmark::DoNotOptimize(found);
    }
    PlayerPrefs::close();
    PlayerPrefs::deleteAll();
}
BENCHMARK(BM_StageFlagReads1000)->Unit(benchmark::kMicrosecond);

// Reading the recipes and synthesising the 40 effects, as the sound player does when the
// game starts.
void BM_SynthesiseAll40(benchmark::State& state) {
    std::ifstream in(std::string(TRICKLET_CONTENT_DIR) + "/" + AudioLibrary::kRecipeFile);
    const auto doc = nlohmann::json::parse(in);
    for (auto _ : state) {
        auto lib = AudioLibrary::fromJson(doc);
        for (const char* id : AudioManager::kSoundIDs)
            benchmark::DoNotOptimize(lib.value()->clip(id));
    }
}
BENCHMARK(BM_SynthesiseAll40)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
