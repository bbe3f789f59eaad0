/*
 * Runs scene loading against real files in a temporary content folder, with a headless clock that
 * steps frames by hand. A load asked for outside a frame takes effect at once, while one asked for
 * inside a frame waits for the start of the next, so the tests count frames with care. Other tests
 * follow what outlives a load: kept objects, the one Keeper of a run, and parsed scenes, which are
 * reused until the cache is cleared.
 */
#include <gtest/gtest.h>

#include "backends/headless/HeadlessClock.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SingletonBehaviour.h"
#include "engine/data/Reflect.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/TempDir.h"

using namespace tricklet;
using tricklet::test::Probe;

namespace tricklet::test {

// A manager in the style of the game's: lazily found, initialised once, one per run.
class Keeper : public SingletonBehaviour<Keeper> {
  public:
    // Registering the field lets the "survive" value in the scene text below reach the component.
    static void reflect(Reflect<Keeper>& r) { r.field("survive", &Keeper::survive); }
    static int inits;
    bool survive = false;

  protected:
    void Init() override { ++inits; }
    // The base awake has to run first: a duplicate is already marked as being destroyed when the
    // test below reads isDestroying. Without that check, the second Keeper of a reloaded scene
    // would ask to be kept as well.
    void awake() override {
        SingletonBehaviour<Keeper>::awake();
        if (survive && !gameObject().isDestroying()) SceneManager::dontDestroyOnLoad(&gameObject());
    }
};
int Keeper::inits = 0;
TRICKLET_REGISTER(Keeper);

}  // namespace tricklet::test

namespace {
using tricklet::test::Keeper;

// The hidden probe stands before the active one, so a search by type that forgot to skip inactive
// objects would be likely to meet "hint" first.
const char* kScene = R"({
  "objects": [
    { "name": "Managers", "components": [ { "type": "Keeper", "survive": true } ] },
    { "name": "Panel", "children": [
        { "name": "SafeArea", "children": [
            { "name": "HintPanel", "active": false, "components": [ { "type": "Probe", "tag": "hint" } ] } ] } ] },
    { "name": "Actor", "components": [ { "type": "Probe", "tag": "actor" } ] }
  ]
})";

// Members are destroyed in reverse order, so the clock goes before the engine it drives, and the
// content folder goes last.
struct Scenes : ::testing::Test {
    TempDir content;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<HeadlessClock> clock;
    LogCapture log;
    void SetUp() override {
        content.write("scenes/Main.json", kScene);
        content.write("scenes/Title.json", R"({"objects": [ { "name": "Logo" } ]})");
        engine = std::make_unique<Engine>(Engine::Config{content.path()});
        clock = std::make_unique<HeadlessClock>(*engine);
        // The journal and the Init count are static and outlive each test's engine, so they start
        // from nothing here; otherwise one test's count would add to the next.
        Probe::journal().clear();
        Keeper::inits = 0;
    }
};

TEST_F(Scenes, LoadFindsObjectsByPathAndComponentsByType) {
    std::vector<std::string> loaded;
    SceneManager::sceneLoaded().subscribe([&](std::string n) { loaded.push_back(n); });
    SceneManager::loadScene("Main");
    // No frame has run yet, so this also shows that the load and its signal are complete when
    // loadScene returns.
    EXPECT_EQ(loaded, (std::vector<std::string>{"Main"}));
    EXPECT_EQ(SceneManager::activeScene()->name(), "Main");
    EXPECT_EQ(SceneManager::find("Panel/SafeArea/HintPanel"), nullptr) << "inactive";
    ASSERT_NE(SceneManager::find("Panel/SafeArea/HintPanel", true), nullptr);
    Probe* found = SceneManager::findObjectOfType<Probe>();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->tag, "actor") << "the hidden probe does not count";
}

TEST_F(Scenes, LoadDuringAFrameHappensAtTheStartOfTheNext) {
    SceneManager::loadScene("Title");
    struct Loader : Component {
        void update() override {
            // The flag limits Loader to one request; it is kept across the load and would
            // otherwise ask again in each later frame.
            if (!asked) SceneManager::loadScene("Main");
            asked = true;
            // Read straight after the request, in the same update: a load done on the spot would
            // already show "Main" here. Later updates overwrite the value, so the test looks at it
            // after the first frame.
            stillTitle = SceneManager::activeScene()->name() == "Title";
        }
        bool asked = false, stillTitle = false;
    };
    auto* loader = GameObject::create("Loader")->addComponent<Loader>();
    SceneManager::dontDestroyOnLoad(&loader->gameObject());
    clock->frames(1);
    EXPECT_TRUE(loader->stillTitle) << "the handler finishes in the old scene";
    clock->frames(1);
    EXPECT_EQ(SceneManager::activeScene()->name(), "Main");
}

TEST_F(Scenes, ALoadOutsideAFrameSupersedesOneAskedForDuringTheLast) {
    SceneManager::loadScene("Title");
    struct Loader : Component {
        void start() override { SceneManager::loadScene("Main"); }
    };
    GameObject::create("Loader")->addComponent<Loader>();
    clock->frames(1);  // "Main" is now due at the start of the next frame
    // This load is immediate and must also drop the waiting "Main"; if that stayed queued, the
    // next frame would replace the title again.
    SceneManager::loadScene("Title");
    clock->frames(1);
    EXPECT_EQ(SceneManager::activeScene()->name(), "Title");
}

TEST_F(Scenes, BackgroundLoadCompletesOnALaterFrame) {
    SceneManager::loadScene("Title");
    // The operation reports done together with the switch of scenes: after one frame neither has
    // happened, after the second both have.
    auto op = SceneManager::loadSceneAsync("Main");
    EXPECT_FALSE(op->isDone());
    clock->frames(1);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::activeScene()->name(), "Title");
    clock->frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::activeScene()->name(), "Main");
}

TEST_F(Scenes, KeepAliveObjectsSurviveAndDuplicatesRemoveThemselves) {
    SceneManager::loadScene("Main");
    Keeper* first = Keeper::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Keeper::inits, 1);
    // A Ref can be asked whether its object still exists, which a plain pointer could not answer
    // after the reload.
    Ref<Probe> actor(SceneManager::findObjectOfType<Probe>());
    SceneManager::loadScene("Main");  // the reloaded scene brings a second Keeper
    clock->frames(1);
    EXPECT_FALSE(actor) << "the old scene's objects are gone";
    EXPECT_EQ(Keeper::Instance(), first);
    EXPECT_EQ(Keeper::inits, 1) << "Init runs once";
    int keepers = 0;
    // The count is zero rather than one because the surviving Keeper is not among the active
    // scene's roots either.
    for (auto& root : SceneManager::activeScene()->roots())
        if (root->getComponent<Keeper>()) ++keepers;
    EXPECT_EQ(keepers, 0) << "the copy in the reloaded scene destroyed its own object";
}

TEST_F(Scenes, MissingSingletonLogsItsNameAndIsLookedUpAgain) {
    SceneManager::loadScene("Title");
    EXPECT_EQ(Keeper::Instance(), nullptr);
    EXPECT_TRUE(log.contains("Keeper is nothing"));
    // A failed lookup must not be remembered, or this later Keeper would stay unfound.
    GameObject::create("Late")->addComponent<Keeper>();
    EXPECT_NE(Keeper::Instance(), nullptr) << "found once it exists";
}

TEST_F(Scenes, ReloadInstantiatesFromTheParsedForm) {
    SceneManager::loadScene("Main");
    // Change the file on disk: a reload must not read it again.
    content.write("scenes/Main.json", R"({"objects": [ { "name": "Changed" } ]})");
    SceneManager::loadScene("Main");
    EXPECT_NE(SceneManager::find("Actor"), nullptr);
    EXPECT_EQ(SceneManager::find("Changed"), nullptr);
    // From here on the parsed form is gone, so the same call reads the changed file.
    SceneManager::clearCache();
    SceneManager::loadScene("Main");
    EXPECT_NE(SceneManager::find("Changed"), nullptr);
}

// The title has the main scene parsed on a thread while it is up: what the load then finds
// is that parse, parsed once, and the files as they are after a clear.
TEST_F(Scenes, ASceneParsedAheadIsTheOneLoaded) {
    SceneManager::parseAhead("Main");
    SceneManager::parseAhead("Main");  // already under way: nothing more
    // Asking for the asset takes the result of the parse under way, so the first version has
    // surely been read before the file is rewritten below.
    const auto first = SceneManager::asset("Main");
    EXPECT_EQ(SceneManager::asset("Main"), first) << "kept like any parsed scene";
    content.write("scenes/Main.json", R"({"objects": [ { "name": "Changed" } ]})");
    SceneManager::parseAhead("Main");  // parsed already: the file is not read again
    SceneManager::loadScene("Main");
    EXPECT_NE(SceneManager::find("Actor"), nullptr);

    // Now the clear may come while the parse is still running. A result that arrived late and was
    // kept would show "Changed" instead of "Later".
    SceneManager::clearCache();
    SceneManager::parseAhead("Main");
    content.write("scenes/Main.json", R"({"objects": [ { "name": "Later" } ]})");
    // The parse may have read either file; a clear drops it with the rest.
    SceneManager::clearCache();
    SceneManager::loadScene("Main");
    EXPECT_NE(SceneManager::find("Later"), nullptr);
}

TEST_F(Scenes, AContentErrorOfASceneParsedAheadIsFatalWhenTheSceneIsAskedFor) {
    content.write(
        "scenes/Broken.json",
        R"({"objects": [ { "name": "A", "components": [ { "type": "NoSuchType" } ] } ]})");
    std::string fatal;
    // The handler records the message and throws, which brings control back to the test. It refers
    // to a local string, so the old handler is put back before the test ends.
    const auto old = Engine::setFatalHandler([&](const std::string& message) {
        fatal = message;
        throw std::runtime_error(message);
    });
    // The parse fails out of sight: its error is held back until asset asks for this very scene,
    // and loading another scene leaves it untouched.
    SceneManager::parseAhead("Broken");
    SceneManager::loadScene("Title");  // the game goes on meanwhile
    EXPECT_NE(SceneManager::find("Logo"), nullptr);
    EXPECT_EQ(fatal, "");
    EXPECT_THROW(SceneManager::asset("Broken"), std::runtime_error);
    EXPECT_TRUE(fatal.starts_with("cannot load scene \"Broken\":\n")) << fatal;
    EXPECT_NE(fatal.find("NoSuchType"), std::string::npos) << fatal;
    Engine::setFatalHandler(old);
}

}  // namespace
