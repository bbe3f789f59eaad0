// Stage 17 played through the shipped main scene with real pointer input.
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "game/core/ProgressKeys.h"
#include "game/stages/StageMachigaisagashi.h"
#include "tests/e2e/stage0/MainSceneFixture.h"

namespace tricklet {
namespace {

struct Stage17 : MainScene {
    Stage17() {
        start(17);
        player.advance(3.5f);  // the mission banner closes by itself
    }
    static std::string at(const std::string& path) {
        return screen("StageArea/Stage17/Room0/" + path);
    }
    StageMachigaisagashi& script() {
        return *player.find(screen("StageArea/Stage17"))->getComponent<StageMachigaisagashi>();
    }
    Animator& stageAnimator() {
        return *player.find(screen("StageArea/Stage17"))->getComponent<Animator>();
    }
    int hearts() { return static_cast<int>(script().heartList.size()); }
    bool takeBall() {
        if (!player.tap(at("BottomPicture/boyBottomNekorobi"))) return false;
        player.advance(0.5f);
        if (!player.tap(at("BottomPicture/ball"))) return false;
        player.frames(1);
        return player.isActive(screen("GetItemPanel")) &&
               player.tap(screen("GetItemPanel/CloseBtn"));
    }
};

TEST(Stage17, EachDecoyPlaysItsOwnAnimationAndCostsAHeart) {
    const char* spots[] = {"CloudLeft", "CloudRight", "Tree", "House", "Road"};
    const char* pictures[] = {"UpPicture", "BottomPicture"};
    const char* states[] = {"CloudUpLeft", "CloudUpRight",    "TreeUp",           "HouseUp",
                            "RoadUp",      "CloudBottomLeft", "CloudBottomRight", "TreeBottom",
                            "HouseBottom", "RoadBottom"};
    for (int i = 0; i < StageMachigaisagashi::kDecoyCount; ++i) {
        const std::string spot = std::string(pictures[i / 5]) + "/" + spots[i % 5];
        SCOPED_TRACE(spot);
        Stage17 s;
        ASSERT_TRUE(s.player.tap(Stage17::at(spot)));
        s.player.frames(2);
        EXPECT_EQ(s.stageAnimator().currentStateName(), states[i]);
        s.player.advance(1.2f);
        EXPECT_EQ(s.hearts(), 2);
        EXPECT_FALSE(s.player.find(Stage17::at("Hearts/Heart2"))) << "the last heart goes";
        ASSERT_TRUE(s.player.tap(Stage17::at(spot))) << "and the spot answers again";
        s.player.advance(1.2f);
        EXPECT_EQ(s.hearts(), 1);
    }
}

TEST(Stage17, TheLastHeartStartsTheGameOverOnceAndAfterItNothingChanges) {
    Stage17 s;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(s.player.tap(Stage17::at("UpPicture/Road")));
        s.player.advance(1.2f);
    }
    EXPECT_EQ(s.hearts(), 0);
    EXPECT_EQ(s.stageAnimator().currentStateName(), "GameOver");
    s.script().ReduceHeart();
    EXPECT_FALSE(s.stageAnimator().getBool("gameover")) << "no heart, no second game-over";
    s.player.advance(2.5f);
    EXPECT_TRUE(s.player.isActive("Panel/SafeArea/GameOverPanel"));
    EXPECT_EQ(PlayerPrefs::getInt(ProgressKeys::gameOver(17, 0), 0), 1);
}

TEST(Stage17, TheUpperBoyWithoutABumpIsNoDifference) {
    Stage17 s;
    ASSERT_TRUE(s.player.tap(Stage17::at("UpPicture/boyUpAho")));
    s.player.frames(2);
    EXPECT_EQ(s.stageAnimator().currentStateName(1), "BoyUpAho");
    s.player.advance(1.5f);
    EXPECT_EQ(s.hearts(), 2) << "his silly face costs a heart";
    EXPECT_FALSE(s.player.isActive("Panel/SafeArea/ClearPanel"));
}

// Thrown at the upper boy, the ball is used up and he dodges; it rolls back under the boy
// below, so the stage can still be won.
TEST(Stage17, ADodgedBallComesBack) {
    Stage17 s;
    ASSERT_TRUE(s.takeBall());
    ASSERT_TRUE(s.player.drag(MainScene::slot(0), Stage17::at("UpPicture/boyUpAho")));
    EXPECT_TRUE(s.manager().crntItemList.empty());
    s.player.frames(2);
    EXPECT_EQ(s.stageAnimator().currentStateName(1), "BallDodge");
    s.player.advance(2.5f);
    EXPECT_EQ(s.hearts(), 2);
    EXPECT_TRUE(s.player.isActive(Stage17::at("BottomPicture/ball")));
    ASSERT_TRUE(s.takeBall());
    ASSERT_TRUE(s.player.drag(MainScene::slot(0), Stage17::at("BottomPicture/boyBottomNekorobi")));
    s.player.advance(2.5f);
    EXPECT_TRUE(s.script().boyKobu->activeSelf());
    ASSERT_TRUE(s.player.tap(Stage17::at("UpPicture/boyUpAho")));
    s.player.advance(2.5f);
    EXPECT_TRUE(s.player.isActive("Panel/SafeArea/ClearPanel"));
}

TEST(Stage17, TheBallLiesUnderTheBoyUntilHeGetsUp) {
    Stage17 s;
    ASSERT_TRUE(s.player.tap(Stage17::at("BottomPicture/ball")));
    s.player.frames(1);
    EXPECT_FALSE(s.player.isActive(MainScene::screen("GetItemPanel"))) << "he lies on it";
    EXPECT_EQ(s.stageAnimator().currentStateName(1), "GetUp") << "the tap reaches him";
}

}  // namespace
}  // namespace tricklet
