// Stage 14 played through the shipped main scene: the skip button of a replay, the game
// speed it changes, and the mouse of a completed stage.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Time.h"
#include "game/core/ProgressKeys.h"
#include "game/core/StageBase.h"
#include "game/flow/SystemUIManager.h"
#include "game/fx/SpeedManager.h"
#include "tests/e2e/screens/GameFixture.h"
#include "tests/e2e/support/StageScene.h"

namespace tricklet {
namespace {

constexpr float kOpeningDone = 8.0f;  // the 2.3 s wait, then the 5.2 s opening

struct Stage14 : StageScene {
    explicit Stage14(std::optional<std::string> played = std::nullopt, bool complete = false)
        : StageScene(14, Unstarted{}) {
        if (played) PlayerPrefs::setString(ProgressKeys::kShikaeshiStagePlayed, *played);
        if (complete) PlayerPrefs::setInt(ProgressKeys::complete(14), 1);
        start(14);
    }
    SpeedManager& speed() { return script<SpeedManager>(); }
    std::string label() { return player.find(at("Room0/SpeedLabel"))->getComponent<Text>()->text; }
};

TEST(Stage14, TheSkipButtonIsOfferedOnlyOnceAHidingPlaceHasBeenPicked) {
    struct Case {
        std::optional<std::string> stored;
        bool skip;
    } cases[] = {{std::nullopt, false}, {"NotYet", false}, {"Played", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or("(nothing stored)"));
        Stage14 t(c.stored);
        t.player.advance(0.5f);
        EXPECT_EQ(t.shown("Room0/skipBtn"), c.skip);
    }
}

TEST(Stage14, EachHidingPlaceStoresThePlayedMarkAndPlaysItsEnding) {
    struct Case {
        const char* place;
        const char* state;
        const char* panel;
    } cases[] = {{"Room1/gomibako", "Gomibako", "Panel/SafeArea/GameOverPanel"},
                 {"Room1/locker", "Locker", "Panel/SafeArea/GameOverPanel"},
                 {"Room1/kage", "Kage", "Panel/SafeArea/ClearPanel"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        Stage14 t;
        t.player.tap(t.at(c.place));  // before the scroll the stage takes no touch
        t.player.frames(2);
        EXPECT_EQ(t.state(), "Wait");
        t.player.advance(kOpeningDone);
        EXPECT_EQ(t.state(), "Idle");
        EXPECT_EQ(PlayerPrefs::getString(ProgressKeys::kShikaeshiStagePlayed, "NotYet"), "NotYet");
        ASSERT_TRUE(t.player.tap(t.at(c.place)));
        t.player.frames(2);
        EXPECT_EQ(t.state(), c.state);
        EXPECT_EQ(PlayerPrefs::getString(ProgressKeys::kShikaeshiStagePlayed, "NotYet"), "Played");
        t.player.advance(5.0f);
        EXPECT_TRUE(t.player.isActive(c.panel));
    }
}

// The opening ends with a call of the stage's ChangeSpeed on the object that also holds the
// speed control: a fast-forwarded opening steps once, back to normal speed, and an opening
// played at normal speed keeps it.
TEST(Stage14, TheOpeningEndsAtNormalSpeedWithTheSkipButtonGone) {
    for (bool skip : {true, false}) {
        SCOPED_TRACE(skip ? "skipped" : "watched");
        Stage14 t("Played");
        t.player.advance(1.0f);
        ASSERT_TRUE(t.shown("Room0/skipBtn"));
        if (skip) {
            ASSERT_TRUE(t.player.tap(t.at("Room0/skipBtn")));
            EXPECT_FALSE(t.shown("Room0/skipBtn"));
            EXPECT_FLOAT_EQ(Time::timeScale(), 3);
            EXPECT_EQ(t.label(), "3x speed");
        }
        // Sped up, the rest of the opening passes in a third of the time.
        t.player.advance(skip ? 2.4f : 7.0f);
        EXPECT_EQ(t.state(), "Idle");
        EXPECT_FLOAT_EQ(Time::timeScale(), 1);
        EXPECT_EQ(t.speed().changes(), skip ? 2 : 0) << "one step for the skip, one back";
        EXPECT_FALSE(t.shown("Room0/skipBtn"));
        EXPECT_EQ(t.manager().crntStagePtr()->crntRoomIndex, 1) << "the scroll ends at the back";
    }
}

TEST(Stage14, AFastForwardEndsWhenThePlayerLeavesTheStage) {
    struct Case {
        const char* how;
        bool reload;
    } cases[] = {{"another stage started", false}, {"the main scene loaded again", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Stage14 t("Played");
        t.player.advance(1.0f);
        ASSERT_TRUE(t.player.tap(t.at("Room0/skipBtn")));
        ASSERT_FLOAT_EQ(Time::timeScale(), 3);
        if (c.reload)
            t.player.loadScene("Main");
        else
            t.start(0);
        t.player.frames(1);
        EXPECT_FLOAT_EQ(Time::timeScale(), 1);
        const double before = Time::time();
        t.player.advance(2.0f);
        EXPECT_NEAR(Time::time() - before, 2.0, 1e-3) << "game time runs with real time again";
    }
}

TEST(Stage14, AHidingPlacePickedWhileSpedUpPlaysItsEndingAtNormalSpeed) {
    Stage14 t("Played");
    t.player.advance(kOpeningDone);
    t.speed().ChangeSpeed();
    ASSERT_FLOAT_EQ(Time::timeScale(), 3);
    ASSERT_TRUE(t.player.tap(t.at("Room1/locker")));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST(Stage14, TheMouseIsThereOnlyOnceTheStageIsComplete) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "complete" : "not complete");
        Stage14 t(std::nullopt, complete);
        EXPECT_EQ(t.shown("Room1/Mouse"), complete);
    }
}

// The whole game, left for stage select while the opening runs fast (the opening blocks the
// menu, so the way out is the one the menu's button takes): stage select and the ad timers
// that run in every scene are back at normal speed.
TEST(Stage14, LeavingDuringAFastOpeningLeavesTheAdTimersAtNormalSpeed) {
    Game g;
    PlayerPrefs::setString(ProgressKeys::kShikaeshiStagePlayed, "Played");
    g.openAndPlay(14);
    const std::string skip = Game::screen("StageArea/Stage14/Room0/skipBtn");
    ASSERT_TRUE(g.player.isActive(skip));
    ASSERT_TRUE(g.player.tap(skip));
    ASSERT_FLOAT_EQ(Time::timeScale(), 3);
    SystemUIManager::Instance()->gotoSelectWithFade();
    g.player.advance(0.5f);
    g.player.frames(2);
    ASSERT_TRUE(g.player.isActive(Game::select("")));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);

    g.max().resetInsteTimer();
    g.max().crntInternetInterval = 0;
    g.player.advance(2.0f);
    EXPECT_NEAR(g.max().crntInsteInterval, 2.0f, 0.05f) << "the interstitial interval";
    EXPECT_NEAR(g.max().crntInternetInterval, 2.0f, 0.05f) << "the network check";
}

}  // namespace
}  // namespace tricklet
