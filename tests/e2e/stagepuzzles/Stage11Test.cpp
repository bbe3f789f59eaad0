// Stage 11 (the salon) played through the shipped main scene: one pair of scissors between
// the rope and the dryer's cord, and drops that the salon does not take.
#include <gtest/gtest.h>

#include <string>

#include "game/core/ItemId.h"
#include "tests/e2e/support/StageScene.h"

namespace tricklet {
namespace {

struct Stage11 : StageScene {
    Stage11() : StageScene(11) {}
    bool ropeSet() { return anim().getBool("ropeSet"); }
    bool dryerCut() { return anim().getBool("dryerCut"); }
    void takeBoth() {
        ASSERT_TRUE(take("Room0/rope"));
        ASSERT_TRUE(take("Room0/hasami"));
        ASSERT_EQ(held(), 2);
    }
    void pressStart() {
        ASSERT_TRUE(player.tap(at("Room0/startBtn")));
        player.frames(2);
    }
};

TEST(Stage11, CuttingTheRopeAgainUsesUpTheScissorsAndFreesTheBoy) {
    Stage11 s;
    s.takeBoth();
    EXPECT_FALSE(s.shown("Room0/rope"));
    EXPECT_FALSE(s.shown("Room0/hasami"));

    ASSERT_TRUE(s.give(0, "Room0/isu"));  // the rope, onto the boy's chair
    EXPECT_TRUE(s.shown("Room0/ropeIsu"));
    EXPECT_TRUE(s.ropeSet());
    s.player.frames(2);
    EXPECT_EQ(s.state(), "Tied");

    ASSERT_TRUE(s.give(0, "Room0/ropeIsu"));  // the scissors, now in the first slot
    EXPECT_FALSE(s.shown("Room0/ropeIsu"));
    EXPECT_FALSE(s.ropeSet());
    EXPECT_EQ(s.held(), 0) << "both the rope and the scissors are used up";
    s.player.advance(1.5f);
    EXPECT_EQ(s.state(), "Idle");

    // Nothing is left to cut the cord with, and the free boy spoils the visit.
    EXPECT_TRUE(s.shown("Room0/DryerLine"));
    EXPECT_FALSE(s.dryerCut());
    s.pressStart();
    EXPECT_EQ(s.state(), "GameOver0");
    s.player.advance(4.0f);
    EXPECT_TRUE(s.gameOverShown());
}

TEST(Stage11, DropsTheSalonDoesNotTakeLeaveTheItemInTheBar) {
    struct Case {
        const char* what;
        int slot;  // 0 = the rope, 1 = the scissors
        const char* target;
    };
    const Case cases[] = {
        {"the rope on the dryer", 0, "Room0/dryer"},
        {"the scissors on the chair", 1, "Room0/isu"},
        {"the rope on the start button", 0, "Room0/startBtn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage11 s;
        s.takeBoth();
        s.give(c.slot, c.target);
        EXPECT_EQ(s.held(), 2);
        EXPECT_FALSE(s.ropeSet());
        EXPECT_FALSE(s.dryerCut());
        EXPECT_FALSE(s.shown("Room0/ropeIsu"));
        EXPECT_TRUE(s.shown("Room0/DryerLine"));
        EXPECT_EQ(s.state(), "Idle");
    }
}

TEST(Stage11, TheStartButtonStaysAndASecondPressDoesNotChangeTheEnding) {
    Stage11 s;
    ASSERT_TRUE(s.take("Room0/rope"));
    ASSERT_TRUE(s.give(0, "Room0/isu"));
    s.player.frames(2);
    s.pressStart();
    EXPECT_EQ(s.state(), "GameOver1");
    EXPECT_TRUE(s.shown("Room0/startBtn"));
    s.player.tap(s.at("Room0/startBtn"));
    s.player.frames(2);
    EXPECT_EQ(s.state(), "GameOver1");
    s.player.advance(4.0f);
    EXPECT_TRUE(s.gameOverShown());
    EXPECT_FALSE(s.clearShown());
}

}  // namespace
}  // namespace tricklet
