// Animator and tween costs per frame: 200 animators with 10 tracks each, and 1,000 live
// tweens (goal for each: under 0.2 ms a frame).
#include <benchmark/benchmark.h>

#include <string>

#include "app/host/TempDir.h"
#include "bench/BenchSupport.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Graphics.h"

using namespace tricklet;

namespace {

// Five parts, each with a looping position and rotation track (10 tracks) and an event.
const char* kController = R"({"default": "Loop", "states": {"Loop": {"clip": "wiggle"}},
  "clips": {"wiggle": {"length": 1.3, "loop": true, "tracks": [
    {"path": "P0", "property": "pos", "keys": [{"t": 0, "v": [0, 0]}, {"t": 0.6, "v": [40, 10]}, {"t": 1.3, "v": [0, 0]}]},
    {"path": "P0", "property": "rotation", "keys": [{"t": 0, "v": 0}, {"t": 0.7, "v": 30}, {"t": 1.3, "v": 0}]},
    {"path": "P1", "property": "pos", "keys": [{"t": 0, "v": [0, 0]}, {"t": 0.6, "v": [40, 10]}, {"t": 1.3, "v": [0, 0]}]},
    {"path": "P1", "property": "alpha", "keys": [{"t": 0, "v": 1}, {"t": 0.7, "v": 0.2}, {"t": 1.3, "v": 1}]},
    {"path": "P2", "property": "pos", "keys": [{"t": 0, "v": [0, 0]}, {"t": 0.6, "v": [40, 10]}, {"t": 1.3, "v": [0, 0]}]},
    {"path": "P2", "property": "scale", "keys": [{"t": 0, "v": 1}, {"t": 0.7, "v": 1.2}, {"t": 1.3, "v": 1}]},
    {"path": "P3", "property": "pos", "keys": [{"t": 0, "v": [0, 0]}, {"t": 0.6, "v": [40, 10]}, {"t": 1.3, "v": [0, 0]}]},
    {"path": "P3", "property": "color", "keys": [{"t": 0, "v": "#ffffff"}, {"t": 1.3, "v": "#ff8800"}]},
    {"path": "P4", "property": "pos", "keys": [{"t": 0, "v": [0, 0]}, {"t": 0.6, "v": [40, 10]}, {"t": 1.3, "v": [0, 0]}]},
    {"path": "P4", "property": "sprite", "keys": [{"t": 0, "v": "icon:a"}, {"t": 0.65, "v": "icon:b"}]}],
    "events": [{"t": 0.5, "call": "mark"}]}}})";

// Builds the scene as JSON text: one canvas holding objects S0, S1 and so on, each with children
// P0 to P4. Those child names must match the track paths in kController. With 200 animators that
// makes 1 + 200 * 6 = 1,201 objects and 200 * 10 = 2,000 tracks.
std::string sceneWith(int animators) {
    std::string stages;
    for (int i = 0; i < animators; ++i) {
        // The comma goes before each object but the first, since JSON allows none after the last
        // one.
        if (i) stages += ",";
        stages +=
            R"({"name": "S)" + std::to_string(i) +
            R"(", "components": [{"type": "Animator", "controller": "anim/bench.controller.json"}, {"type": "Quiet"}], "children": [)";
        for (int p = 0; p < 5; ++p)
            stages += std::string(p ? "," : "") + R"({"name": "P)" + std::to_string(p) +
                      R"(", "components": [{"type": "Image"}]})";
        stages += "]}";
    }
    return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
           stages + "]}]}";
}

}  // namespace

// The events' operation, without a log line per call.
namespace tricklet {
// Sits beside the Animator on each S object, so the clip's event has something to call there.
class Quiet : public Component {
  public:
    static void reflect(Reflect<Quiet>& r);
    void mark() { ++marks; }
    long marks = 0;
};
}  // namespace tricklet
#include "engine/data/Reflect.h"
namespace tricklet {
// Defined below the include of Reflect.h because the body needs the full Reflect type. The string
// must stay equal to the event's "call" in kController.
void Quiet::reflect(Reflect<Quiet>& r) {
    r.call("mark", &Quiet::mark);
}
TRICKLET_REGISTER(Quiet);
}  // namespace tricklet

// Writes the controller and the scene into a temporary content folder and loads them as the game
// would, then times the animator system's tick alone, without the rest of the frame.
static void BM_Animators200x10Tracks(benchmark::State& state) {
    // Declared before the player so that it is destroyed after it: the folder outlives the game
    // that reads from it.
    TempDir content;
    content.write("anim/bench.controller.json", kController);
    content.write("scenes/Bench.json", sceneWith(200));
    BenchGame::Options o;
    o.content = content.path();
    BenchGame player(o);
    player.loadScene("Bench");
    // Run untimed, so the work of the first frames after a load stays out of the figure.
    player.frames(3);
    AnimatorSystem& system = player.engine().system<AnimatorSystem>();
    // After SkipWithError the timing loop below runs no iterations, so a wrong scene gives an
    // error and not a flattering number.
    if (system.size() != 200) state.SkipWithError("the scene did not make 200 animators");
    // At 1/60 s a tick the 1.3 s clip loops every 78 ticks, so a long run averages in the event at
    // 0.5 s and the sprite change at 0.65 s.
    for (auto _ : state) system.tick();  // one frame of every animator (Time's delta stays 1/60 s)
    state.counters["animators"] = static_cast<double>(system.size());
}
BENCHMARK(BM_Animators200x10Tracks)->Unit(benchmark::kMicrosecond);

static void BM_Tweens1000Live(benchmark::State& state) {
    BenchGame player;
    std::vector<GameObject*> objects;
    // 250 objects with four tweens each give the 1,000 that the check below expects; change one
    // number and the others must follow.
    for (int i = 0; i < 250; ++i) {
        GameObject* o = GameObject::create("T" + std::to_string(i));
        // The fade works on a CanvasGroup, the other three tweens on the rect transform.
        auto* group = o->addComponent<CanvasGroup>();
        // Long enough never to end while measured: four kinds on each object.
        Tween::moveAnchored(o->rectTransform(), {100, 50}, 1e6f);
        Tween::rotate(o->rectTransform(), 170, 1e6f);
        Tween::fade(*group, 0, 1e6f).setEase(Ease::InOutCubic);
        Tween::localJump(o->rectTransform(), {10, 0}, 30, 2, 1e6f);
        objects.push_back(o);
    }
    player.frames(2);
    TweenSystem& system = player.engine().system<TweenSystem>();
    // The move and the jump share one rect transform, so this would also show if one had replaced
    // the other.
    if (system.size() != 1000) state.SkipWithError("expected 1,000 live tweens");
    for (auto _ : state) system.tick();
    state.counters["tweens"] = static_cast<double>(system.size());
}
BENCHMARK(BM_Tweens1000Live)->Unit(benchmark::kMicrosecond);

// Reloading the demo fixture (a stage-like scene with an animator): the scene and its
// controller file are parsed once, so a reload only instantiates them.
static void BM_FixtureReload(benchmark::State& state) {
    BenchGame player;
    // This first load is untimed: it takes the parsing of the files, which the reloads then do
    // without.
    player.loadScene("demo/anim_fixture.json");
    player.frames(1);
    for (auto _ : state) {
        SceneManager::loadScene("demo/anim_fixture.json");
        // The frame belongs to the timed unit, so work that a load leaves for the next frame is
        // counted too.
        player.frames(1);
    }
}
BENCHMARK(BM_FixtureReload)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
