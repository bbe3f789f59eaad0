// The scenes with a stage of their own (the locker variant's and the extra stage's), played as
// a player opening them alone: the stage is there on the first frame, the menu's and each result
// panel's card hold just the buttons they show, and a retry plays the scene again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/stage0/MainSceneFixture.h"
#include "tests/e2e/support/CardLayout.h"

namespace tricklet {
namespace {

using Play = std::function<void(MainScene&)>;

struct Case {
    const char* scene;
    const char* startBtn;                   // the stage's start button, below its room
    Play toClear;                           // failing is starting with nothing done
    std::vector<std::string> clearButtons;  // what the clear panel shows, top to bottom
    std::vector<std::string> failButtons;
    std::vector<std::string> menuButtons;
};

const Case kCases[] = {
    {"StageLocker",
     "Room0/startBtn",
     [](MainScene& s) {
         ASSERT_TRUE(s.pickUp("Room0/batItem"));
         ASSERT_TRUE(s.player.drag(MainScene::slot(0), s.stage("Room0/lockerSukima")));
     },
     {"RetryBtn"},
     {"RetryBtn"},
     {"SoundBtn", "CloseBtn"}},
    {"StageScopeGun",
     "Room0/startBtn",
     [](MainScene& s) {
         ASSERT_TRUE(s.pickUp("Room0/bag"));
         ASSERT_TRUE(s.pickUp("Room0/bag"));
         for (int k = 0; k < 2; ++k) {
             ASSERT_TRUE(s.player.drag(MainScene::slot(0), s.stage("Room0/boy")));
             s.player.advance(0.7f);
         }
     },
     {"RetryBtn"},
     {"RetryBtn"},
     {"SoundBtn", "CloseBtn"}},
};

TEST(OwnStageScene, OpenedAloneItPlaysItsStageAndItsPanelsFitWhatTheyShow) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.scene);
        {
            MainScene s(c.scene);  // one frame, no stage started by hand
            ASSERT_TRUE(s.manager().HasStage()) << "an empty screen";
            EXPECT_TRUE(s.player.isActive(s.stage("Room0")));
            s.player.advance(3.5f);  // the mission banner goes by itself
            // The menu has no stage select either, and closes up without it.
            ASSERT_TRUE(s.player.tap(MainScene::screen("TopBar/MenuBtn")));
            s.player.frames(1);
            expectCardHolds(s.player, "Panel/SafeArea/MenuPanel", c.menuButtons);
            ASSERT_TRUE(s.player.tap("Panel/SafeArea/MenuPanel/CloseBtn"));
            s.player.frames(1);
            ASSERT_TRUE(s.player.tap(s.stage(c.startBtn)));
            s.player.advance(8.0f);
            expectCardHolds(s.player, "Panel/SafeArea/GameOverPanel", c.failButtons);

            ASSERT_TRUE(s.player.tap("Panel/SafeArea/GameOverPanel/RetryBtn"));
            s.player.advance(4.0f);
            ASSERT_TRUE(s.manager().HasStage());
            EXPECT_FALSE(s.player.isActive("Panel/SafeArea/GameOverPanel"));
            EXPECT_TRUE(s.player.isActive(s.stage(c.startBtn))) << "played again from the start";
        }
        MainScene s(c.scene);
        s.player.advance(3.5f);
        c.toClear(s);
        ASSERT_TRUE(s.player.tap(s.stage(c.startBtn)));
        s.player.advance(8.0f);
        expectCardHolds(s.player, "Panel/SafeArea/ClearPanel", c.clearButtons);
    }
}

}  // namespace
}  // namespace tricklet
