// Stage 2, fishing: two baits at the pond land the fish, bait at the river ends it.
#include <gtest/gtest.h>

#include "game/core/ProgressKeys.h"
#include "game/stages/StageTuri.h"
#include "tests/e2e/support/StageScene.h"

namespace tricklet {
namespace {

// All three baits of the stage are expected to be this one item, so any of them will do at the
// pond.
constexpr int kEsa = 7;

struct Stage2 : StageScene {
    Stage2() : StageScene(2, 3.5f) {}
    // Moves one room over. The second that passes lets the move end before the next tap, which
    // needs its target in view.
    bool page(const char* button) {
        const bool ok = player.tap(screen(std::string("roomMoveButtons/") + button));
        player.advance(1.0f);
        return ok;
    }
    // Every bait of the stage into the bar, ending back in the pond room.
    bool takeAllBait() {
        // The order of the conditions is the route: pick up, go right, pick up, go right, pick up.
        // The first step that fails ends it.
        if (!take("Room0/Esa0") || !page("RBtn") || !take("Room1/Esa1") || !page("RBtn") ||
            !take("Room2/Esa2"))
            return false;
        return page("LBtn") && page("LBtn");
    }
};

TEST(Stage2, TheFirstBaitBringsUpJunkAndTheSecondLandsTheFish) {
    Stage2 s;
    ASSERT_TRUE(s.takeAllBait());
    ASSERT_EQ(s.held(), 3);
    // Slot 0 serves for every bait, because the remaining ones move up when one is used.
    ASSERT_TRUE(s.give(0, "Room0/GirlFishing/girlLeft"));
    EXPECT_EQ(s.state(), "Cast");
    EXPECT_EQ(s.script<StageTuri>().esaCount, 1);
    EXPECT_TRUE(s.shown("Room0/Boot0"));
    s.player.advance(3.0f);
    EXPECT_EQ(s.state(), "Idle");

    // The second bait brings the count to 2, which plays the landing instead of another cast. With
    // two of the three baits used, one is left in the bar.
    ASSERT_TRUE(s.give(0, "Room0/GirlFishing/girlLeft"));
    EXPECT_EQ(s.state(), "Sakana");
    EXPECT_EQ(s.held(), 1);
    for (const char* junk : {"Room0/Boot0", "Room0/Boot1", "Room0/Can0", "Room0/Can1"})
        EXPECT_FALSE(s.shown(junk)) << junk;
    EXPECT_TRUE(s.shown("Room0/Sakana"));
    s.player.advance(3.4f);
    EXPECT_TRUE(s.clearShown());
    EXPECT_FALSE(s.shown("Room0/GirlFishing"));
    EXPECT_FALSE(s.shown("Room0/Tackle"));
    EXPECT_TRUE(s.shown("Room0/GirlHappy"));
    EXPECT_EQ(s.player.find(s.at("Room0/Board/ClearImage"))->getComponent<Image>()->sprite,
              "icon:fish");
    EXPECT_FALSE(s.anim().enabled()) << "the landing freezes where it ended";
    EXPECT_EQ(PlayerPrefs::getInt(ProgressKeys::clear(2), 0), 1);
}

// Three baits less one at the pond and one at the river leave one. The earlier cast doesn't
// protect the player from the bad ending.
TEST(Stage2, BaitAtTheRiverEndsItEvenAfterABaitAtThePond) {
    Stage2 s;
    ASSERT_TRUE(s.takeAllBait());
    ASSERT_TRUE(s.give(0, "Room0/GirlFishing/girlLeft"));
    s.player.advance(3.0f);
    ASSERT_TRUE(s.page("RBtn"));
    ASSERT_TRUE(s.give(0, "Room1/GirlCenter/girlCenter"));
    EXPECT_EQ(s.state(), "Hage");
    EXPECT_EQ(s.held(), 1);
    s.player.advance(3.2f);
    EXPECT_TRUE(s.gameOverShown());
    EXPECT_EQ(PlayerPrefs::getInt(ProgressKeys::gameOver(2, 0), 0), 1);
}

TEST(Stage2, TheGirlAtThePuddleTakesNoBait) {
    Stage2 s;
    ASSERT_TRUE(s.takeAllBait());
    ASSERT_TRUE(s.page("RBtn"));
    ASSERT_TRUE(s.page("RBtn"));
    // The result isn't checked, since the test is about what follows: no animation, and all three
    // baits still held.
    s.give(0, "Room2/GirlRight/girlRight");
    s.player.advance(0.5f);
    EXPECT_EQ(s.state(), "Idle");
    ASSERT_EQ(s.held(), 3);
    EXPECT_EQ(s.heldId(0), kEsa);
}

TEST(Stage2, ABaitAfterTheFishIsUsedUpWithoutAReaction) {
    Stage2 s;
    ASSERT_TRUE(s.take("Room0/Esa0"));
    // Sets the count as if two baits had been given, without playing the landing that would clear
    // the stage. The next bait makes it 3, for which no animation starts, so the junk that the
    // landing hides is still there.
    s.script<StageTuri>().esaCount = 2;
    ASSERT_TRUE(s.give(0, "Room0/GirlFishing/girlLeft"));
    s.player.frames(2);
    EXPECT_EQ(s.state(), "Idle");
    EXPECT_EQ(s.held(), 0);
    EXPECT_EQ(s.script<StageTuri>().esaCount, 3);
    EXPECT_TRUE(s.shown("Room0/Boot0"));
}

}  // namespace
}  // namespace tricklet
