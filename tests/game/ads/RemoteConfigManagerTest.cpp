/*
 * Starts the game through its PreLoad scene, answers the remote settings fetch by hand and checks
 * when MAXAdManager's IsRSMode turns on. That takes an answer of Remote origin whose RSVer_And
 * equals the application version. Once on, the switch holds for the rest of the run and stops
 * rectangle requests from reaching the ad SDK.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "game/ads/MAXAdManager.h"
#include "game/ads/RemoteConfigManager.h"
#include "tests/support/Player.h"
#include "tests/support/fakes/FakeServices.h"

namespace tricklet {
namespace {

using Origin = RemoteConfig::ConfigOrigin;

// The real start-up: PreLoad, then the title, with remote settings answered by hand.
struct RemoteSettings : ::testing::Test {
    std::unique_ptr<Player> player;
    void SetUp() override {
        // The version is global and RSVer_And is compared with it, so it is set before the game
        // starts. TearDown destroys the player first and then puts another version back for the
        // tests that follow.
        Application::setVersion("1.4.0b");
        player = std::make_unique<Player>();
        player->loadScene("PreLoad");
        player->frames(3);
    }
    void TearDown() override {
        player.reset();
        Application::setVersion("0.1.0");
    }
    FakeRemoteConfig& service() { return player->remoteConfig(); }
    void answer(Origin origin, std::map<std::string, std::string> values) {
        service().answer(origin, std::move(values));
        player->frames(1);
    }
    bool rsMode() { return MAXAdManager::Instance->IsRSMode; }
};

TEST_F(RemoteSettings, OneFetchPerRunWhateverTheScenes) {
    EXPECT_EQ(SceneManager::activeScene()->name(), "Title");
    EXPECT_EQ(service().fetches, 1);
    player->loadScene("Title");
    player->frames(3);
    EXPECT_EQ(service().fetches, 1);
    EXPECT_TRUE(RemoteConfigManager::instance);
}

TEST_F(RemoteSettings, OnlyAFreshExactMatchSilencesTheRectangles) {
    struct Case {
        Origin origin;
        std::map<std::string, std::string> values;
        bool rsMode;
        const char* log;
    };
    // A different letter case or one space on either side is enough to miss the match. The Cached
    // and Default rows carry the right version and still leave the switch off, so origin counts as
    // much as value. A null log means no log check.
    const Case cases[] = {
        {Origin::Remote, {{"RSVer_And", "1.4.0b"}}, true, nullptr},
        {Origin::Remote, {{"RSVer_And", "1.4.0B"}}, false, nullptr},
        {Origin::Remote, {{"RSVer_And", " 1.4.0b"}}, false, nullptr},
        {Origin::Remote, {{"RSVer_And", "1.4.0b "}}, false, nullptr},
        {Origin::Remote, {}, false, nullptr},
        {Origin::Cached,
         {{"RSVer_And", "1.4.0b"}, {"表示したkey", "stored"}},
         false,
         "Cached : stored"},
        {Origin::Default,
         {{"RSVer_And", "1.4.0b"}, {"表示したいkey", "built in"}},
         false,
         "Default : built in"},
        {Origin::Default, {}, false, "Default : "},
    };
    for (const Case& c : cases) {
        // The first row turns the switch on for good, so each row needs a new run. This ends the
        // one gtest's own SetUp began, and gtest's TearDown ends the last.
        TearDown();
        SetUp();
        answer(c.origin, c.values);
        EXPECT_EQ(rsMode(), c.rsMode) << toString(c.origin);
        if (c.log) {
            EXPECT_TRUE(player->logContains(c.log)) << c.log;
        }
    }
}

TEST_F(RemoteSettings, TheSwitchNeverTurnsBack) {
    answer(Origin::Remote, {{"RSVer_And", "1.4.0b"}});
    ASSERT_TRUE(rsMode());
    RemoteConfigManager::instance->ApplyRemoteSettings({Origin::Remote});
    answer(Origin::Remote, {{"RSVer_And", "2.0.0"}});
    EXPECT_TRUE(rsMode());
    // With the switch on, a rectangle asked for is never shown.
    player->ads().reportInitialized();
    player->frames(1);
    // Drops the calls made during initialization, so the empty list speaks for the two rectangle
    // requests alone.
    player->ads().clearCalls();
    MAXAdManager::Instance->ShowRectangle();
    MAXAdManager::Instance->ShowRectangleBottom();
    EXPECT_TRUE(player->ads().calls.empty());
}

}  // namespace
}  // namespace tricklet
