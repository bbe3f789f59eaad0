// Stage 6 (the firewood) played through the shipped main scene.
#include <gtest/gtest.h>

#include "engine/ui/Graphics.h"
#include "game/core/ProgressKeys.h"
#include "game/stages/StageMakiwari.h"
#include "tests/e2e/support/StageScene.h"

namespace tricklet {
namespace {

// The scene has already started and played on for 5 s when a test's first step runs, because the
// StageScene base does both in its constructor. The helpers add waits of their own, so a test can
// check right after calling them.
struct Stage6 : StageScene {
    Stage6() : StageScene(6) {}
    void page(const char* button) {
        // The button sits on the screen itself and not under the stage object, hence screen() and
        // not at().
        player.tap(screen(std::string("roomMoveButtons/") + button));
        player.advance(0.8f);
    }
    bool shakeTree() {
        // The tap's own result is kept before the wait, so a caller can tell a tree that took no
        // tap from one that took it and dropped nothing.
        const bool hit = player.tap(at("Room0/ki"));
        player.advance(1.5f);
        return hit;
    }
    int logsShown() {
        int n = 0;
        // Each active log adds 1 as a converted bool, over maruta0 to maruta4, so the result runs
        // from 0 to 5.
        for (int i = 0; i < 5; ++i) n += player.isActive(at("Room0/maruta" + std::to_string(i)));
        return n;
    }
    std::string counter() { return player.find(at("Room1/Sign/Num"))->getComponent<Text>()->text; }
};

TEST(Stage6, TheTreeGivesTwoBatchesAndThenTakesNoMoreTaps) {
    Stage6 s;
    s.page("LBtn");
    EXPECT_EQ(s.logsShown(), 0) << "no log lies about before the tree is shaken";
    ASSERT_TRUE(s.shakeTree());
    EXPECT_EQ(s.logsShown(), 3);
    EXPECT_TRUE(s.script<StageMakiwari>().isMarutaDropped());
    ASSERT_TRUE(s.shakeTree());
    EXPECT_EQ(s.logsShown(), 5);

    // The result of this tap is not checked. What counts is that the state and the five logs are
    // the same afterwards.
    s.player.tap(s.at("Room0/ki"));  // the third tap
    s.player.frames(2);
    EXPECT_EQ(s.state(), "Idle");
    EXPECT_EQ(s.logsShown(), 5);
    EXPECT_EQ(s.anim().currentStateName(0), "Idle");
}

TEST(Stage6, TheGrandfathersLogLeavesTheCountAndEndsTheStage) {
    Stage6 s;
    s.page("RBtn");
    ASSERT_TRUE(s.take("Room2/jijiMaruta"));
    EXPECT_FALSE(s.player.isActive(s.at("Room2/jijiMaruta")));
    EXPECT_TRUE(s.player.isActive(s.at("Room2/jijiNothing")));
    // at(0) throws on an empty list, so a pick-up that failed to arrive fails the test here
    // instead of reading out of bounds.
    EXPECT_EQ(s.manager().crntItemList.at(0)->itemID, toInt(ItemId::MarutaJiji));
    s.page("LBtn");
    ASSERT_TRUE(s.give(0, "Room1/girlStandBy")) << s.player.lastError();
    s.player.frames(1);
    EXPECT_EQ(s.state(), "MarutaJiji");
    EXPECT_EQ(s.held(), 0);
    // The requirement is still the full 5: this log was taken from the bar but not counted, which
    // the sign confirms once the ending has played.
    EXPECT_EQ(s.script<StageMakiwari>().requiedMaruta(), 5);
    s.player.advance(4);
    EXPECT_EQ(s.counter(), "5");
    EXPECT_TRUE(s.player.isActive("Panel/SafeArea/GameOverPanel"));
    // The default of 0 makes a key that was never stored fail the check.
    EXPECT_EQ(PlayerPrefs::getInt(ProgressKeys::gameOver(6, 0), 0), 1);
}

TEST(Stage6, FiveLogsCountDownToTheClearAndTheWoodpileNeverOverflows) {
    Stage6 s;
    s.page("LBtn");
    s.shakeTree();
    s.shakeTree();
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(s.take("Room0/maruta" + std::to_string(i))) << i;
    EXPECT_EQ(s.held(), 5) << "the bar holds all five at once";
    s.page("RBtn");
    for (int given = 1; given <= 4; ++given) {
        // Slot 0 serves for each give, so this relies on the remaining logs moving up in the bar.
        ASSERT_TRUE(s.give(0, "Room1/girlStandBy")) << s.player.lastError();
        s.player.advance(1.6f);
        // After the first log the sign reads 5 - 1 = 4 and Maki0 shows; after the fourth it reads
        // 1 and Maki3 shows.
        EXPECT_EQ(s.counter(), std::to_string(5 - given));
        EXPECT_TRUE(s.player.isActive(s.at("Room1/Maki" + std::to_string(given - 1))));
    }
    EXPECT_EQ(s.sounds("makiwari"), 4);
    // The fifth log stays out of the loop because it moves the stage to Clear, which is checked a
    // frame later, before the ending plays out.
    ASSERT_TRUE(s.give(0, "Room1/girlStandBy"));
    s.player.frames(1);
    EXPECT_EQ(s.state(), "Clear");
    s.player.advance(4);
    EXPECT_EQ(s.counter(), "0");
    EXPECT_TRUE(s.player.isActive("Panel/SafeArea/ClearPanel"));

    // The chopping calls beyond the pile's size change nothing.
    auto& stage = s.script<StageMakiwari>();
    // The pile is already complete after five logs, so three more calls would go past Maki4 if
    // nothing bounded them.
    for (int i = 0; i < 3; ++i) stage.DisplayChoppedmaki();
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(s.player.isActive(s.at("Room1/Maki" + std::to_string(i))));
}

}  // namespace
}  // namespace tricklet
