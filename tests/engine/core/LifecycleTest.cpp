/*
 * Drives objects and components through their life with a headless clock and checks the order of
 * the hooks they receive. Probe components write "tag.hook" lines into one shared journal; a test
 * acts, runs some frames, and compares what take() hands back. Attaching and toggling are logged
 * at once, while start, update and the removal of destroyed objects wait for a frame.
 */
#include <gtest/gtest.h>

#include "backends/headless/HeadlessClock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/routine/Routine.h"
#include "tests/engine/core/Probe.h"

using namespace tricklet;
using tricklet::test::Probe;

namespace {

// The engine is declared before the clock because the clock is built from it, and members are
// created in declaration order. The journal is a reference to the one Probe writes to, so SetUp
// empties it of anything an earlier test left.
struct Lifecycle : ::testing::Test {
    Engine engine;
    HeadlessClock clock{engine};
    std::vector<std::string>& journal = Probe::journal();
    void SetUp() override { journal.clear(); }

    // Ownership of the probe passes to the object, and the returned pointer is only a view of it,
    // valid until the probe is destroyed.
    Probe* probe(GameObject* o, const std::string& tag) {
        auto p = std::make_unique<Probe>();
        p->tag = tag;  // before it is attached: awake already writes the tag
        return static_cast<Probe*>(o->addComponent(std::move(p)));
    }
    // Returns the journal and leaves it empty, so each check sees only what happened since the
    // last call.
    std::vector<std::string> take() { return std::exchange(journal, {}); }
};

// Logs the routine phase into the journal, to place it within the frame.
class Stepper : public Component {
  public:
    Routine run() {
        // The loop has no end of its own. It logs before it waits, so the first entry appears as
        // soon as the routine is started.
        for (;;) {
            Probe::journal().push_back("routine");
            co_await nextFrame();
        }
    }
};

TEST_F(Lifecycle, FrameOrderIsAwakeEnableThenStartBeforeUpdateThenRoutines) {
    GameObject* o = GameObject::create("A");
    probe(o, "a");
    auto* s = o->addComponent<Stepper>();
    EXPECT_EQ(take(), (std::vector<std::string>{"a.awake", "a.onEnable"}));
    s->startRoutine(s->run());
    EXPECT_EQ(take(), (std::vector<std::string>{"routine"}));  // first step at once
    // Two frames are needed to show that start runs only once, ahead of the first update, and that
    // the routine steps after update in each frame.
    clock.frames(2);
    EXPECT_EQ(take(),
              (std::vector<std::string>{"a.start", "a.update", "routine", "a.update", "routine"}));
}

TEST_F(Lifecycle, InactiveObjectsWakeOnFirstActivationAndToggleEnable) {
    GameObject* parent = GameObject::create("P");
    GameObject* child = GameObject::create("C", parent);
    // The parent is switched off before the probe is attached, which is what holds back awake.
    parent->setActive(false);
    probe(child, "c");
    EXPECT_TRUE(take().empty()) << "an inactive object is not woken";
    parent->setActive(true);
    EXPECT_EQ(take(), (std::vector<std::string>{"c.awake", "c.onEnable"}));
    parent->setActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag is untouched; it is inactive only through its parent, and so comes back
    // when the parent does.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(take(), (std::vector<std::string>{"c.onDisable"}));
    clock.frames(1);
    EXPECT_TRUE(take().empty()) << "inactive objects neither start nor update";
    parent->setActive(true);
    clock.frames(1);
    // The second activation repeats onEnable but not awake. start was still owed, as no frame had
    // run while the object was active.
    EXPECT_EQ(take(), (std::vector<std::string>{"c.onEnable", "c.start", "c.update"}));
}

TEST_F(Lifecycle, DisabledComponentKeepsQuiet) {
    GameObject* o = GameObject::create("A");
    Probe* p = probe(o, "a");
    p->setEnabled(false);
    // Drops the entries from attaching and disabling, so the next check covers the frame alone.
    take();
    clock.frames(1);
    EXPECT_TRUE(take().empty());
    p->setEnabled(true);
    clock.frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"a.onEnable", "a.start", "a.update"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndTakesChildren) {
    GameObject* parent = GameObject::create("P");
    GameObject* child = GameObject::create("C", parent);
    probe(parent, "p");
    probe(child, "c");
    // These references turn false once their target is destroyed, which makes them usable after
    // the raw pointers have gone stale.
    Ref<GameObject> parentRef(parent), childRef(child);
    Ref<Probe> probeRef(child->getComponent<Probe>());
    // Runs the first frame so that start and a normal update are over and out of the journal
    // before the destroy.
    clock.frames(1);
    take();

    destroy(parent);
    EXPECT_TRUE(parentRef) << "still there until the frame ends";
    EXPECT_TRUE(parent->isDestroying());
    clock.frames(1);
    // From here on parent and child point to deleted objects and must not be used.
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    const auto j = take();
    // No update for an object on its way out, but both teardown hooks for each probe.
    EXPECT_EQ(std::count(j.begin(), j.end(), "p.update"), 0);
    for (const char* hook : {"p.onDisable", "c.onDisable", "p.onDestroy", "c.onDestroy"})
        EXPECT_NE(std::find(j.begin(), j.end(), hook), j.end()) << hook;
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
    GameObject* o = GameObject::create("A");
    Probe* p = probe(o, "a");
    Ref<Probe> ref(p);
    // Destroyed before its first frame, the probe gets both teardown hooks but no start or update.
    destroy(p);
    clock.frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o->getComponent<Probe>(), nullptr);
    EXPECT_EQ(take(),
              (std::vector<std::string>{"a.awake", "a.onEnable", "a.onDisable", "a.onDestroy"}));
}

TEST_F(Lifecycle, ObjectDestroyedInAwakeNeverStartsOrUpdates) {
    GameObject* o = GameObject::create("A");
    probe(o, "a");
    take();
    GameObject* dup = GameObject::create("Dup");
    auto d = std::make_unique<Probe>();
    d->tag = "dup";
    // Set before attaching, because awake runs inside addComponent and reads it there.
    d->destroySelfInAwake = true;
    dup->addComponent(std::move(d));
    clock.frames(2);
    const auto j = take();
    EXPECT_EQ(std::count(j.begin(), j.end(), "dup.start"), 0);
    EXPECT_EQ(std::count(j.begin(), j.end(), "dup.update"), 0);
    // Exactly one call, so the early destroy must not be carried out a second time in the later
    // frame.
    EXPECT_EQ(std::count(j.begin(), j.end(), "dup.onDestroy"), 1);
}

TEST_F(Lifecycle, HierarchyPathsSiblingsAndReparenting) {
    GameObject* root = GameObject::create("Panel");
    GameObject* safe = GameObject::create("SafeArea", root);
    GameObject* a = GameObject::create("A", safe);
    GameObject* b = GameObject::create("B", safe);
    EXPECT_EQ(b->path(), "Panel/SafeArea/B");
    EXPECT_EQ(SceneManager::find("Panel/SafeArea/A"), a);
    // A relative path starts at the object itself: ".." climbs from A to SafeArea, and B is then
    // looked up there.
    EXPECT_EQ(a->find("../B"), b);
    b->setAsFirstSibling();
    EXPECT_EQ(safe->child(0), b);
    EXPECT_EQ(a->siblingIndex(), 1);
    a->setActive(false);
    EXPECT_EQ(SceneManager::find("Panel/SafeArea/A"), nullptr) << "find skips hidden objects";
    // The second argument lets the search return inactive objects too.
    EXPECT_EQ(SceneManager::find("Panel/SafeArea/A", true), a);
    // The path is derived from the present parent, so it drops SafeArea as soon as A moves.
    a->setParent(root);
    EXPECT_EQ(a->path(), "Panel/A");
    b->setParent(b);  // refused: an object cannot hold itself
    EXPECT_EQ(b->parent(), safe);
}

TEST_F(Lifecycle, PauseReachesEveryLiveComponent) {
    struct Pausable : Component {
        std::vector<bool> heard;
        void onApplicationPause(bool p) override { heard.push_back(p); }
    };
    auto* a = GameObject::create("A")->addComponent<Pausable>();
    GameObject* hidden = GameObject::create("H");
    auto* h = hidden->addComponent<Pausable>();
    hidden->setActive(false);
    engine.setPaused(true);
    engine.setPaused(true);  // no change, no second call
    engine.setPaused(false);
    EXPECT_EQ(a->heard, (std::vector<bool>{true, false}));
    // Live here means active: the component on the hidden object hears neither the pause nor the
    // resume.
    EXPECT_TRUE(h->heard.empty());
}

}  // namespace
