// Engine costs that grow with scene size: instantiating a scene from its parsed form, and
// one frame of a large scene in which most of the objects are switched off.
#include <benchmark/benchmark.h>

#include "backends/headless/HeadlessClock.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Reflect.h"
#include "engine/data/SceneAsset.h"

using namespace tricklet;

namespace tricklet::bench {
// Does a little work every frame, as a typical script's update would.
class Spinner : public Component {
  public:
    static void reflect(Reflect<Spinner>& r) { r.field("speed", &Spinner::speed); }
    float speed = 90;

  protected:
    // A fixed step in place of the measured time keeps the work the same each frame: with the
    // default speed, 90 * 0.016 = 1.44 is added per update.
    void update() override { rectTransform().rotation += speed * 0.016f; }
};
TRICKLET_REGISTER(Spinner);
}  // namespace tricklet::bench

namespace {

// 20 stage-like subtrees of 100 objects (a root, 9 rooms of 10 props with a picture and a
// script each, ...); only the first subtree active when `oneActive`.
Json bigScene(bool oneActive) {
    // Each subtree has its root, 9 rooms of 1 + 9 objects and "Extra" with 9 children, 101 in all;
    // twenty of them and the canvas make 2,021. Spinners in active subtrees number 9 * 9 = 81 when
    // `oneActive`, else 1,620.
    Json stages = Json::array();
    for (int s = 0; s < 20; ++s) {
        Json rooms = Json::array();
        for (int r = 0; r < 9; ++r) {
            Json props = Json::array();
            for (int p = 0; p < 10; ++p)
                props.push_back(
                    {{"name", "Prop" + std::to_string(p)},
                     {"rect", {{"pos", {p * 90, r * 20}}, {"size", {80, 80}}}},
                     {"components",
                      {{{"type", "Image"}, {"sprite", "icon:star"}}, {{"type", "Spinner"}}}}});
            props.erase(props.end() - 1);  // 9 props + the room itself = 10 objects
            rooms.push_back({{"name", "Room" + std::to_string(r)}, {"children", props}});
        }
        // Plain named objects without components, so part of the tree costs only what a bare
        // object costs.
        rooms.push_back({{"name", "Extra"},
                         {"children", Json::array({{{"name", "a"}},
                                                   {{"name", "b"}},
                                                   {{"name", "c"}},
                                                   {{"name", "d"}},
                                                   {{"name", "e"}},
                                                   {{"name", "f"}},
                                                   {{"name", "g"}},
                                                   {{"name", "h"}},
                                                   {{"name", "i"}}})}});
        stages.push_back({{"name", "Stage" + std::to_string(s)},
                          {"active", !oneActive || s == 0},
                          {"children", rooms}});
    }
    return {{"objects", Json::array({{{"name", "Canvas"},
                                      {"components", {{{"type", "Canvas"}}}},
                                      {"children", stages}}})}};
}

// Ends the program when the loader gives no asset, so the callers can use the result without a
// null check.
std::shared_ptr<SceneAsset> parse(const Json& j) {
    std::vector<ContentError> errors;
    auto asset = SceneLoader::parseJson(j, "Big", "big.json", ".", errors);
    if (!asset) std::abort();
    return asset;
}

// Parses once before the loop, so an iteration times only the building of objects from the parsed
// form.
void BM_InstantiateParsedScene(benchmark::State& state) {
    Engine engine;
    auto asset = parse(bigScene(false));
    for (auto _ : state) {
        auto scene = std::make_unique<Scene>("Big");
        asset->instantiateInto(*scene);
        benchmark::DoNotOptimize(scene.get());
        // Destroying the scene is kept off the clock, and done in each iteration so that scenes do
        // not pile up in memory.
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(asset->nodes.size());
}
BENCHMARK(BM_InstantiateParsedScene)->Unit(benchmark::kMicrosecond);

// Shared by both tick benchmarks. Their scenes differ only in the active flags, so the gap between
// the two results is what the nineteen other subtrees cost when switched on.
void tickScene(benchmark::State& state, bool oneActive) {
    Engine engine;
    auto asset = parse(bigScene(oneActive));
    // Goes into the active scene, not a separate one as above, because the clock's frames are to
    // run it.
    asset->instantiateInto(*SceneManager::activeScene());
    HeadlessClock clock(engine);
    // Two untimed frames first, so that first-frame work does not count as the cost of a steady
    // frame.
    clock.frames(2);
    for (auto _ : state) clock.frames(1);
    state.counters["objects"] = static_cast<double>(asset->nodes.size());
}
void BM_TickOneOfTwentySubtreesActive(benchmark::State& state) {
    tickScene(state, true);
}
void BM_TickAllTwentySubtreesActive(benchmark::State& state) {
    tickScene(state, false);
}
BENCHMARK(BM_TickOneOfTwentySubtreesActive)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickAllTwentySubtreesActive)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
