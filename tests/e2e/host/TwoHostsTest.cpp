#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/host/RuntimeHost.h"
#include "app/host/TempDir.h"
#include "backends/headless/HeadlessClock.h"
#include "engine/anim/ControllerParser.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/cache/DiskCache.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SingletonBehaviour.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SpriteSource.h"
#include "engine/render/TextureStore.h"
#include "engine/services/AdSdk.h"
#include "engine/services/ReviewService.h"
#include "engine/settings/Settings.h"
#include "game/flow/PreLoad.h"
#include "tests/support/fakes/FakeAdSdk.h"
#include "tests/support/fakes/FakeReviewService.h"

using namespace tricklet;

namespace {

RuntimeHost::Options storeInMemory() {
    RuntimeHost::Options o;
    o.memoryStore = true;  // one store per runtime, so nothing is shared through a file
    o.seed = 5;
    return o;
}

std::vector<int> draws() {
    std::vector<int> out;
    for (int i = 0; i < 4; ++i) out.push_back(Random::range(0, 1000000));
    return out;
}

// What a run leaves behind in every piece of process-wide state the host owns.
struct Leftovers {
    FakeReviewService* review = nullptr;
    std::vector<int> firstDraws;
};

Leftovers playAndLeaveState(RuntimeHost& host) {
    Leftovers left;
    left.firstDraws = draws();
    Time::setTimeScale(0.5f);
    HeadlessClock(host.engine()).frames(30);
    PlayerPrefs::setInt("LEFT_BEHIND", 7);
    auto review = std::make_unique<FakeReviewService>();
    left.review = review.get();
    ReviewService::install(std::move(review));
    AdSdk::install(std::make_unique<FakeAdSdk>());
    Settings changed = Settings::current();
    changed.houseAds.fillRate = 0.25f;
    Settings::setCurrent(changed);
    AudioDevice::current().playOneShot(AudioClip{"left", 44100, {0, 0}}, 1.f);
    Application::setScreenSize({500, 900});
    Application::quit();
    PreLoad::startOnStage(3);  // asked for, but no start-up scene ever came
    SpriteSource::setIconDir("/left/icons");
    DiskCache::setCurrentDir("/left/cache");
    TextureStore::put("left", {1, 2, 3});  // a banner that arrived
    return left;
}

void expectFreshState(const std::vector<int>& firstDrawsOfSeed5) {
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0);
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(draws(), firstDrawsOfSeed5);  // the same seed gives the same numbers again
    EXPECT_FALSE(PlayerPrefs::hasKey("LEFT_BEHIND"));
    EXPECT_EQ(dynamic_cast<FakeReviewService*>(&ReviewService::current()), nullptr);
    EXPECT_EQ(dynamic_cast<FakeAdSdk*>(&AdSdk::current()), nullptr);
    EXPECT_EQ(Settings::current().houseAds.fillRate, Settings{}.houseAds.fillRate);
    auto* recorder = dynamic_cast<RecordingAudioDevice*>(&AudioDevice::current());
    ASSERT_NE(recorder, nullptr);
    EXPECT_TRUE(recorder->plays().empty());
    EXPECT_EQ(Application::screenSize().x, 1080);
    EXPECT_FALSE(Application::isQuitting());
    EXPECT_FALSE(PreLoad::stageStarting());
    EXPECT_TRUE(SpriteSource::iconDir().empty());
    EXPECT_TRUE(DiskCache::currentDir().empty());
    EXPECT_EQ(TextureStore::find("left"), nullptr);
}

// A manager of the kind every scene has one of (the stage manager, the sound manager).
class OneOfAKind : public SingletonBehaviour<OneOfAKind> {};

}  // namespace

TEST(TwoHosts, TheSecondHostInAProcessStartsFromNothingTheFirstLeft) {
    std::vector<int> firstDraws;
    {
        RuntimeHost first(storeInMemory());
        firstDraws = playAndLeaveState(first).firstDraws;
    }
    RuntimeHost second(storeInMemory());
    expectFreshState(firstDraws);
}

TEST(TwoHosts, AHostWithinAHostSeesNoneOfItsStateAndLeavesItAsItWas) {
    RuntimeHost outer(storeInMemory());
    const Leftovers left = playAndLeaveState(outer);
    {
        RuntimeHost inner(storeInMemory());
        expectFreshState(left.firstDraws);
        PlayerPrefs::setInt("INNER", 1);
        Time::setTimeScale(3.f);
    }
    // The outer run goes on where it was: its clock, its numbers, its store, its services.
    std::vector<int> seed5;
    {
        RuntimeHost reference(storeInMemory());
        seed5 = draws();
        const auto more = draws();
        seed5.insert(seed5.end(), more.begin(), more.end());
    }
    EXPECT_EQ(draws(), std::vector<int>(seed5.begin() + 4, seed5.end()));
    EXPECT_EQ(Time::frameCount(), 30);
    EXPECT_EQ(Time::timeScale(), 0.5f);
    EXPECT_EQ(PlayerPrefs::getInt("LEFT_BEHIND"), 7);
    EXPECT_FALSE(PlayerPrefs::hasKey("INNER"));
    EXPECT_EQ(&ReviewService::current(), left.review);
    EXPECT_EQ(Settings::current().houseAds.fillRate, 0.25f);
    auto* recorder = dynamic_cast<RecordingAudioDevice*>(&AudioDevice::current());
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(recorder->count("left"), 1);
    EXPECT_EQ(Application::screenSize().x, 500);
    EXPECT_TRUE(Application::isQuitting());
    EXPECT_TRUE(PreLoad::stageStarting());
    EXPECT_EQ(SpriteSource::iconDir(), "/left/icons");
    ASSERT_NE(TextureStore::find("left"), nullptr);
    EXPECT_EQ(TextureStore::find("left")->bytes.size(), 3u);
}

// The inner run finds its own manager, not the outer scene's, and its own is not taken for
// a second copy and removed; the outer run's comes back afterwards.
TEST(TwoHosts, EachHostFindsTheManagerOfItsOwnScene) {
    RuntimeHost outer(storeInMemory());
    GameObject::create("OuterManager")->addComponent<OneOfAKind>();
    HeadlessClock(outer.engine()).frames(1);
    OneOfAKind* outerManager = OneOfAKind::Instance();
    ASSERT_NE(outerManager, nullptr);
    {
        RuntimeHost inner(storeInMemory());
        EXPECT_FALSE(OneOfAKind::HasInstance());
        GameObject* object = GameObject::create("InnerManager");
        object->addComponent<OneOfAKind>();
        HeadlessClock(inner.engine()).frames(1);
        OneOfAKind* innerManager = OneOfAKind::Instance();
        ASSERT_NE(innerManager, nullptr);
        EXPECT_NE(innerManager, outerManager);
        EXPECT_EQ(&innerManager->gameObject(), object);
    }
    EXPECT_EQ(OneOfAKind::Instance(), outerManager);
}

namespace {

size_t filesIn(const std::filesystem::path& dir) {
    std::error_code ec;
    size_t n = 0;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        n += it->is_regular_file() ? 1 : 0;
    return n;
}

}  // namespace

// Each run's sounds go to its own cache folder, whatever the run before had (the library of a
// content folder used to be made once for the process, with the first run's folder).
TEST(TwoHosts, EachHostCachesItsSoundsInItsOwnFolder) {
    const TempDir folders;
    const std::filesystem::path none, first = folders.path() / "first",
                                      second = folders.path() / "second";
    for (const auto& cache : {none, first, second}) {
        RuntimeHost::Options o = storeInMemory();
        o.cacheDir = cache;
        RuntimeHost host(o);
        AudioLibrary& sounds = AudioLibrary::current();
        ASSERT_FALSE(sounds.names().empty());
        ASSERT_NE(sounds.clip(sounds.names().front()), nullptr);
        if (!cache.empty()) {
            EXPECT_EQ(filesIn(cache / "sounds"), 1u) << cache;
        }
    }
    EXPECT_EQ(filesIn(folders.path()), 2u) << "the run without a folder cached nothing";
}

// A controller file rewritten between two runs is read again by the second, even within its
// time stamp's grain: each run parses the controllers it loads.
TEST(TwoHosts, EachHostParsesTheControllersItLoads) {
    const TempDir content;
    const std::string relative = "anim/door.controller.json";
    auto parameterOfARun = [&] {
        RuntimeHost::Options o = storeInMemory();
        o.content = content.path();
        RuntimeHost host(o);
        SceneAsset none;
        std::vector<ContentError> errors;
        ParseContext ctx{none, errors, content.path(), -1, "test", "", nullptr};
        const auto controller = ControllerParser::load(relative, ctx);
        EXPECT_TRUE(errors.empty()) << errors.front().text();
        return controller && !controller->parameters.empty() ? controller->parameters[0].name
                                                             : std::string();
    };
    const std::string shape = R"({"parameters": {"%": "trigger"}, "default": "S",
                                  "states": {"S": {}}})";
    auto withParameter = [&](const std::string& name) {
        std::string json = shape;
        return json.replace(json.find('%'), 1, name);
    };
    const auto file = content.write(relative, withParameter("open"));
    const auto stamp = std::filesystem::last_write_time(file);
    EXPECT_EQ(parameterOfARun(), "open");
    content.write(relative, withParameter("shut"));
    std::filesystem::last_write_time(file, stamp);
    EXPECT_EQ(parameterOfARun(), "shut");
}
