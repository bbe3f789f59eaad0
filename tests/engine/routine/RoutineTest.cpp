/*
 * Checks how routines, the coroutines a component starts, wait, nest, stop and end with their
 * owner. The fixture builds an engine on a temporary content folder and a headless clock that the
 * tests step by hand. A typical test starts one of the Sequencer's sequences, runs some frames and
 * compares its notes, which carry the frame number, with exact strings. The expected numbers rest
 * on a frame of 1/60 second, so a wait of 0.1 second takes 6 frames.
 */
#include <gtest/gtest.h>

#include "backends/headless/HeadlessClock.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/routine/Routine.h"
#include "tests/support/TempDir.h"

using namespace tricklet;

namespace tricklet::test {

// Steps through timed sequences and writes what it did, with the frame it did it on.
class Sequencer : public Component {
  public:
    // invoke() looks an operation up by name, so ring must be listed here to be found.
    static void reflect(Reflect<Sequencer>& r) { r.call("ring", &Sequencer::ring); }
    std::vector<std::string> notes;
    bool flag = false;

    void note(const std::string& what) {
        notes.push_back(what + "@" + std::to_string(Time::frameCount()));
    }
    void ring() { note("ring"); }

    // The code before the first co_await runs inside startRoutine, so "begin" is noted on frame 0
    // before the clock has moved.
    Routine timed() {
        note("begin");
        co_await seconds(0.5f);
        note("scaled");
        co_await realSeconds(0.5f);
        note("real");
    }
    Routine waitFlag() {
        // The condition reads the member through this on every test, so a flag set between two
        // frames is seen on the next one.
        auto wait = until([this] { return flag; });
        co_await wait;
        note("flag");
    }
    // The name is taken by value to live in the coroutine's own frame: a reference to the caller's
    // temporary would dangle once the starting statement has ended.
    Routine child(std::string name) {
        note(name + ".in");
        co_await seconds(0.1f);
        note(name + ".out");
    }
    Routine parent() {
        co_await child("a");
        co_await child("b");
        note("parent.done");
    }
    // Awaits another component's sequence, as a stage script awaits a panel's.
    Routine awaitOther(Sequencer* other) {
        note("await.in");
        co_await other->child("other");
        note("await.out");
    }
    Routine load(std::string scene) {
        auto op = SceneManager::loadSceneAsync(scene);
        co_await op;
        note("loaded " + SceneManager::activeScene()->name());
    }
};
TRICKLET_REGISTER(Sequencer);

}  // namespace tricklet::test

namespace {
using tricklet::test::Sequencer;

// Members are destroyed in reverse order, so the clock goes before the engine it was built on, and
// the content folder goes last.
struct Routines : ::testing::Test {
    TempDir content;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<HeadlessClock> clock;
    Sequencer* seq = nullptr;
    void SetUp() override {
        content.write("scenes/Next.json", R"({"objects": [ { "name": "Thing" } ]})");
        engine = std::make_unique<Engine>(Engine::Config{content.path()});
        clock = std::make_unique<HeadlessClock>(*engine);
        GameObject* o = GameObject::create("Seq");
        // Loading the scene Next would otherwise take this object away, along with the routine
        // that waits for the load.
        SceneManager::dontDestroyOnLoad(o);
        seq = o->addComponent<Sequencer>();
    }
};

TEST_F(Routines, ScaledAndRealWaitsAtTimeScaleTwo) {
    Time::setTimeScale(2);
    seq->startRoutine(seq->timed());
    clock->frames(60);
    // 0.5 game seconds pass in 15 frames; then 0.5 real seconds take 30 more.
    EXPECT_EQ(seq->notes, (std::vector<std::string>{"begin@0", "scaled@15", "real@45"}));
}

TEST_F(Routines, ConditionIsTestedOncePerFrame) {
    seq->startRoutine(seq->waitFlag());
    clock->frames(3);
    EXPECT_TRUE(seq->notes.empty());
    seq->flag = true;
    clock->frames(1);
    EXPECT_EQ(seq->notes, (std::vector<std::string>{"flag@4"}));
}

// The second child begins on the very frame the first one ends, and the parent goes on in the
// frame its last child ends: handing over costs no frame.
TEST_F(Routines, NestedRoutinesRunInTurn) {
    seq->startRoutine(seq->parent());
    clock->frames(20);
    EXPECT_EQ(seq->notes, (std::vector<std::string>{"a.in@0", "a.out@6", "b.in@6", "b.out@12",
                                                    "parent.done@12"}));
}

TEST_F(Routines, StoppedRoutineRunsNoFurtherStepAndTakesItsChild) {
    auto h = seq->startRoutine(seq->parent());
    clock->frames(3);
    // Frame 3 lies inside the six-frame wait of child a, so the stop has to reach the child too,
    // or "a.out" would still be noted.
    seq->stopRoutine(h);
    clock->frames(30);
    EXPECT_EQ(seq->notes, (std::vector<std::string>{"a.in@0"}));
}

TEST_F(Routines, RoutineDiesWithItsComponent) {
    seq->startRoutine(seq->timed());
    clock->frames(5);
    // From here seq points at a destroyed component, so its notes cannot be read; getting through
    // the frames is the whole test.
    destroy(seq);
    clock->frames(60);  // nothing may touch the freed component
    SUCCEED();
}

// The awaited sequence belongs to an object destroyed mid-wait: neither it nor the routine
// awaiting it may run on (under ASan, a resumed frame would read the freed component).
TEST_F(Routines, ARoutineAwaitingAnotherComponentsRoutineEndsWhenThatComponentIsDestroyed) {
    GameObject* o = GameObject::create("Other");
    SceneManager::dontDestroyOnLoad(o);
    auto* other = o->addComponent<Sequencer>();
    seq->startRoutine(seq->awaitOther(other));
    clock->frames(2);
    EXPECT_EQ(other->notes, (std::vector<std::string>{"other.in@0"}));
    destroy(o);
    clock->frames(30);
    EXPECT_EQ(seq->notes, (std::vector<std::string>{"await.in@0"}));
    // Left alone, the same pair runs to its end.
    GameObject* o2 = GameObject::create("Other2");
    auto* alive = o2->addComponent<Sequencer>();
    seq->notes.clear();
    seq->startRoutine(seq->awaitOther(alive));
    clock->frames(10);
    ASSERT_EQ(seq->notes.size(), 2u);
    EXPECT_EQ(seq->notes[1].rfind("await.out@", 0), 0u);
}

// "kept" starts on a disabled component and still ends on frame 6. "dropped" is cut off by
// setActive(false), and switching the object on again at once does not bring it back.
TEST_F(Routines, SwitchingTheObjectOffStopsItsRoutinesButDisablingDoesNot) {
    seq->setEnabled(false);
    seq->startRoutine(seq->child("kept"));
    clock->frames(10);
    seq->setEnabled(true);
    seq->startRoutine(seq->child("dropped"));
    seq->gameObject().setActive(false);
    seq->gameObject().setActive(true);
    clock->frames(10);
    EXPECT_EQ(seq->notes, (std::vector<std::string>{"kept.in@0", "kept.out@6", "dropped.in@10"}));
}

TEST_F(Routines, AwaitsABackgroundSceneLoad) {
    seq->startRoutine(seq->load("Next"));
    clock->frames(3);
    ASSERT_EQ(seq->notes.size(), 1u);
    EXPECT_EQ(seq->notes[0], "loaded Next@2");
}

TEST_F(Routines, InvokeCallsANamedOperationOnScaledTime) {
    LogCapture log;
    Time::setTimeScale(2);
    seq->invoke("ring", 1.f);
    EXPECT_TRUE(seq->isInvoking("ring"));
    // One game second at time scale 2 is half a real second, or 30 frames: nothing after 29, the
    // ring on the next.
    clock->frames(29);
    EXPECT_TRUE(seq->notes.empty());
    clock->frames(1);
    EXPECT_EQ(seq->notes, (std::vector<std::string>{"ring@30"}));
    seq->invoke("ring", 1.f);
    seq->cancelInvoke("ring");
    clock->frames(60);
    EXPECT_EQ(seq->notes.size(), 1u);
    seq->invoke("noSuchThing", 0.1f);
    EXPECT_TRUE(log.contains("has no operation \"noSuchThing\""));
}

}  // namespace
