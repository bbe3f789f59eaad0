// Stage 17 played through the shipped main scene with real pointer input.
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "game/core/ProgressKeys.h"
#include "game/stages/StageMachigaisagashi.h"
#include "tests/e2e/support/StageScene.h"

namespace tricklet {
namespace {

// Plays the spot-the-difference stage by tapping and dragging on its upper and lower pictures, and
// checks hearts, animator states, panels and saved endings. A wrong spot plays an animation and
// takes one of three hearts, and losing the last one ends the game. Winning needs an order of
// steps: get the lower boy up, take the ball from under him, drop it on him to raise a bump, then
// tap the upper boy. takeBall covers the first two steps and waits half a second between them,
// since the ball cannot be taken while he lies on it.
struct Stage17 : StageScene {
    Stage17() : StageScene(17, 3.5f) {}  // the mission banner closes by itself
    int hearts() { return static_cast<int>(script<StageMachigaisagashi>().heartList.size()); }
    bool takeBall() {
        if (!player.tap(room("BottomPicture/boyBottomNekorobi"))) return false;
        player.advance(0.5f);
        return take("Room0/BottomPicture/ball");
    }
};

TEST(Stage17, EachDecoyPlaysItsOwnAnimationAndCostsAHeart) {
    const char* spots[] = {"CloudLeft", "CloudRight", "Tree", "House", "Road"};
    const char* pictures[] = {"UpPicture", "BottomPicture"};
    const char* states[] = {"CloudUpLeft", "CloudUpRight",    "TreeUp",           "HouseUp",
                            "RoadUp",      "CloudBottomLeft", "CloudBottomRight", "TreeBottom",
                            "HouseBottom", "RoadBottom"};
    for (int i = 0; i < StageMachigaisagashi::kDecoyCount; ++i) {
        // The index runs through the upper picture's five spots, then the lower one's, and states
        // must keep that order. For i = 7, 7 / 5 = 1 picks BottomPicture and 7 % 5 = 2 picks Tree,
        // which matches states[7], TreeBottom.
        const std::string spot = std::string(pictures[i / 5]) + "/" + spots[i % 5];
        SCOPED_TRACE(spot);
        Stage17 s;
        ASSERT_TRUE(s.player.tap(s.room(spot)));
        s.player.frames(2);
        EXPECT_EQ(s.anim().currentStateName(), states[i]);
        s.player.advance(1.2f);
        EXPECT_EQ(s.hearts(), 2);
        EXPECT_FALSE(s.player.find(s.room("Hearts/Heart2"))) << "the last heart goes";
        // The second tap shows that a decoy is not used up: the same spot takes the count from 2
        // to 1.
        ASSERT_TRUE(s.player.tap(s.room(spot))) << "and the spot answers again";
        s.player.advance(1.2f);
        EXPECT_EQ(s.hearts(), 1);
    }
}

TEST(Stage17, TheLastHeartStartsTheGameOverOnceAndAfterItNothingChanges) {
    Stage17 s;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(s.player.tap(s.room("UpPicture/Road")));
        s.player.advance(1.2f);
    }
    EXPECT_EQ(s.hearts(), 0);
    EXPECT_EQ(s.anim().currentStateName(), "GameOver");
    // Called directly, since the game is already over. With heartList empty it must not raise the
    // gameover flag again.
    s.script<StageMachigaisagashi>().ReduceHeart();
    EXPECT_FALSE(s.anim().getBool("gameover")) << "no heart, no second game-over";
    s.player.advance(2.5f);
    EXPECT_TRUE(s.player.isActive("Panel/SafeArea/GameOverPanel"));
    EXPECT_EQ(PlayerPrefs::getInt(ProgressKeys::gameOver(17, 0), 0), 1);
}

TEST(Stage17, TheUpperBoyWithoutABumpIsNoDifference) {
    Stage17 s;
    ASSERT_TRUE(s.player.tap(s.room("UpPicture/boyUpAho")));
    s.player.frames(2);
    EXPECT_EQ(s.anim().currentStateName(1), "BoyUpAho");
    s.player.advance(1.5f);
    EXPECT_EQ(s.hearts(), 2) << "his silly face costs a heart";
    EXPECT_FALSE(s.player.isActive("Panel/SafeArea/ClearPanel"));
}

// Thrown at the upper boy, the ball is used up and he dodges; it rolls back under the boy
// below, so the stage can still be won.
TEST(Stage17, ADodgedBallComesBack) {
    Stage17 s;
    ASSERT_TRUE(s.takeBall());
    ASSERT_TRUE(s.player.drag(MainScene::slot(0), s.room("UpPicture/boyUpAho")));
    EXPECT_TRUE(s.manager().crntItemList.empty());
    s.player.frames(2);
    EXPECT_EQ(s.anim().currentStateName(1), "BallDodge");
    s.player.advance(2.5f);
    // The dodge costs a heart like any wrong spot, 3 down to 2, yet the ball is back in the lower
    // picture.
    EXPECT_EQ(s.hearts(), 2);
    EXPECT_TRUE(s.player.isActive(s.room("BottomPicture/ball")));
    ASSERT_TRUE(s.takeBall());
    ASSERT_TRUE(s.player.drag(MainScene::slot(0), s.room("BottomPicture/boyBottomNekorobi")));
    s.player.advance(2.5f);
    EXPECT_TRUE(s.script<StageMachigaisagashi>().boyKobu->activeSelf());
    // The same tap that costs a heart without a bump now wins, because boyKobu is active.
    ASSERT_TRUE(s.player.tap(s.room("UpPicture/boyUpAho")));
    s.player.advance(2.5f);
    EXPECT_TRUE(s.player.isActive("Panel/SafeArea/ClearPanel"));
}

TEST(Stage17, TheBallLiesUnderTheBoyUntilHeGetsUp) {
    Stage17 s;
    // The tap is aimed at the ball but lands on the boy above it, so it succeeds without opening
    // the get-item panel.
    ASSERT_TRUE(s.player.tap(s.room("BottomPicture/ball")));
    s.player.frames(1);
    EXPECT_FALSE(s.player.isActive(MainScene::screen("GetItemPanel"))) << "he lies on it";
    EXPECT_EQ(s.anim().currentStateName(1), "GetUp") << "the tap reaches him";
}

}  // namespace
}  // namespace tricklet
