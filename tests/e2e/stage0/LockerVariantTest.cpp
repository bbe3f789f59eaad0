// The locker variant played to both of its endings from its own scene.
#include <gtest/gtest.h>

#include "game/core/ProgressKeys.h"
#include "tests/e2e/stage0/MainSceneFixture.h"

namespace tricklet {
namespace {

// Plays the scene with a fresh MainScene per test and no start() call, since loading the scene
// begins the stage. The bat dropped in the gap and then a tap on start lead to the clear panel,
// while an empty-handed tap on the gap and then start lead to the game over panel. Each test lets
// 3.5 s pass before its first touch.
TEST(LockerVariant, TheBatInTheGapThenStartClears) {
    MainScene s("StageLocker");  // the scene starts its stage itself
    s.player.advance(3.5f);
    EXPECT_TRUE(s.player.isActive(s.stage("Room0/startBtn"))) << "the variant hides nothing";
    ASSERT_TRUE(s.pickUp("Room0/batItem"));
    EXPECT_FALSE(s.player.isActive(s.stage("Room0/batItem")));
    ASSERT_TRUE(s.player.drag(MainScene::slot(0), s.stage("Room0/lockerSukima")));
    s.player.frames(1);
    EXPECT_TRUE(s.player.isActive(s.stage("Room0/batAnim")));
    EXPECT_FALSE(s.player.isActive(s.stage("Room0/lockerSukima")));
    EXPECT_EQ(s.animator().currentStateName(0), "Idle") << "the drop alone starts nothing";
    EXPECT_EQ(s.sounds("openlocker"), 1);

    ASSERT_TRUE(s.player.tap(s.stage("Room0/startBtn")));
    s.player.frames(2);
    EXPECT_FALSE(s.player.isActive(s.stage("Room0/startBtn")));
    EXPECT_EQ(s.animator().currentStateName(0), "Sensei");
    s.player.advance(7.6f);
    EXPECT_TRUE(s.player.isActive("Panel/SafeArea/ClearPanel"));
}

TEST(LockerVariant, StartWithoutTheBatFailsAndStoresNoEnding) {
    MainScene s("StageLocker");
    s.player.advance(3.5f);
    ASSERT_TRUE(s.player.tap(s.stage("Room0/lockerSukima")));
    s.player.frames(2);
    EXPECT_EQ(s.animator().currentStateName(0), "Sukima");
    // Lets the state begun by the gap tap play on before start is tapped, so the two reactions are
    // checked one after the other.
    s.player.advance(1.5f);
    ASSERT_TRUE(s.player.tap(s.stage("Room0/startBtn")));
    s.player.frames(2);
    EXPECT_EQ(s.animator().currentStateName(0), "Girl");
    EXPECT_GE(s.sounds("btn"), 1);
    s.player.advance(3.8f);
    EXPECT_TRUE(s.player.isActive("Panel/SafeArea/GameOverPanel"));
    // Asks for the key itself, not its value, so even a stored 0 would fail.
    EXPECT_FALSE(PlayerPrefs::hasKey(ProgressKeys::gameOver(0, 0)))
        << "the variant has no ending of its own to store";
}

}  // namespace
}  // namespace tricklet
