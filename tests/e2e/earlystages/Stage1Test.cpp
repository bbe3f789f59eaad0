// Stage 1, the flowers: the hose fails, the bucket knocked off the locker with the broom clears.
#include <gtest/gtest.h>

#include "game/ads/FirebaseManager.h"
#include "game/core/ProgressKeys.h"
#include "tests/e2e/support/StageScene.h"

namespace tricklet {
namespace {

// Item ids as heldId() returns them, used to tell which item sits in a slot.
constexpr int kHose = 1, kHouki = 2, kBucket = 33;

// The base is built unstarted so that the easy mode can be set up first; start(1) then brings up
// the stage.
struct Stage1 : StageScene {
    explicit Stage1(bool easy = false) : StageScene(1, Unstarted{}) {
        if (easy) {
            // The manager has to exist with its flag set before start(1), so that the stage finds
            // easy mode already on when it comes up.
            auto* fm = GameObject::create("FirebaseManager")->addComponent<FirebaseManager>();
            fm->isEasyMode = true;
        }
        start(1);
        player.advance(3.5f);  // the mission banner has gone
    }
    // The broom lies inside the open locker, so the locker must be opened before it can be picked
    // up.
    bool takeBroom() {
        return player.tap(at("Room0/LockerClose/lockerOpenBtn")) && take("Room0/LockerOpen/houki");
    }
    // The broom on the bucket, and the knock-down played out.
    bool knockBucketDown() {
        // Expects an empty bar, because the broom is then dragged from slot 0. After the
        // knock-down the bucket arrives through the get-item panel. The helper fails if that panel
        // isn't up, and closes it so that the next drag can reach the stage.
        if (!takeBroom() || !give(0, "Room0/bucketBtn")) return false;
        player.advance(2.5f);
        return player.isActive(screen("GetItemPanel")) &&
               player.tap(screen("GetItemPanel/CloseBtn"));
    }
};

TEST(Stage1, TheBroomKnocksTheBucketDownAndTheBucketClearsOnTheGirlOrTheTap) {
    for (const char* target : {"Room0/Girl/girlBtn", "Room0/suidouBtn"}) {
        SCOPED_TRACE(target);
        // Each target gets a stage of its own, since the first clear ends the play.
        Stage1 s;
        ASSERT_TRUE(s.knockBucketDown());
        EXPECT_FALSE(s.shown("Room0/bucketBtn"));
        ASSERT_EQ(s.held(), 1);
        EXPECT_EQ(s.heldId(0), kBucket) << "the broom was used up, the bucket took its slot";
        ASSERT_TRUE(s.give(0, target));
        EXPECT_EQ(s.state(), "Bucket");
        EXPECT_EQ(s.held(), 0);
        s.player.advance(3.6f);
        EXPECT_TRUE(s.clearShown());
        EXPECT_EQ(PlayerPrefs::getInt(ProgressKeys::clear(1), 0), 1);
    }
}

// The hose gives the same ending on both targets. Only game over 0 is recorded, and the clear must
// stay unset.
TEST(Stage1, TheHoseEndsInTheGameOverOnTheGirlOrTheTap) {
    for (const char* target : {"Room0/Girl/girlBtn", "Room0/suidouBtn"}) {
        SCOPED_TRACE(target);
        Stage1 s;
        ASSERT_TRUE(s.take("Room0/hoseBtn"));
        EXPECT_FALSE(s.shown("Room0/hoseBtn"));
        ASSERT_TRUE(s.give(0, target));
        EXPECT_EQ(s.state(), "Hose");
        s.player.advance(3.4f);
        EXPECT_TRUE(s.gameOverShown());
        EXPECT_EQ(PlayerPrefs::getInt(ProgressKeys::gameOver(1, 0), 0), 1);
        EXPECT_EQ(PlayerPrefs::getInt(ProgressKeys::clear(1), 0), 0);
    }
}

// Each target takes only its own items; anything else stays in the bar and nothing plays.
TEST(Stage1, ItemsDroppedWhereTheyDoNothingStayInTheBar) {
    struct Case {
        const char* item;  // how the item is got: "broom" or "hose"
        const char* target;
    };
    // The last case is possible only with the broom: fetching it leaves the locker open, so the
    // close button is there to drop something on.
    for (Case c :
         {Case{"broom", "Room0/suidouBtn"}, Case{"broom", "Room0/Girl/girlBtn"},
          Case{"hose", "Room0/bucketBtn"}, Case{"broom", "Room0/LockerOpen/lockerCloseBtn"}}) {
        SCOPED_TRACE(std::string(c.item) + " on " + c.target);
        Stage1 s;
        ASSERT_TRUE(std::string(c.item) == "broom" ? s.takeBroom() : s.take("Room0/hoseBtn"));
        // The result is left unchecked on purpose. What counts is that half a second later the
        // animator is still idle and the item still in its slot.
        s.give(0, c.target);
        s.player.advance(0.5f);
        EXPECT_EQ(s.state(), "Idle");
        // This one must stop the test, because reading slot 0 of an empty bar would be out of
        // range.
        ASSERT_EQ(s.held(), 1);
        EXPECT_EQ(s.heldId(0), std::string(c.item) == "broom" ? kHouki : kHose);
    }
}

TEST(Stage1, TappingTheBucketOnlyMakesHerJumpForIt) {
    Stage1 s;
    // The second round shows that the jump leaves nothing behind: the stage is idle again, touches
    // get through and the bucket can be tapped once more.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(s.player.tap(s.at("Room0/bucketBtn")));
        s.player.frames(2);
        EXPECT_EQ(s.state(), "GirlJump");
        EXPECT_TRUE(s.player.isActive(MainScene::screen("OverRay"))) << "the jump blocks touches";
        s.player.advance(2.2f);
        EXPECT_EQ(s.state(), "Idle");
    }
    EXPECT_TRUE(s.shown("Room0/bucketBtn"));
    EXPECT_EQ(s.held(), 0);
}

TEST(Stage1, TheLockerOpensAndClosesAnyNumberOfTimes) {
    Stage1 s;
    EXPECT_TRUE(s.shown("Room0/LockerClose"));
    EXPECT_FALSE(s.shown("Room0/LockerOpen"));
    // Exactly one of the two locker objects is shown after each tap. The second round proves that
    // closing restores the state that opening needs.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(s.player.tap(s.at("Room0/LockerClose/lockerOpenBtn")));
        EXPECT_TRUE(s.shown("Room0/LockerOpen"));
        EXPECT_FALSE(s.shown("Room0/LockerClose"));
        ASSERT_TRUE(s.player.tap(s.at("Room0/LockerOpen/lockerCloseBtn")));
        EXPECT_FALSE(s.shown("Room0/LockerOpen"));
        EXPECT_TRUE(s.shown("Room0/LockerClose"));
    }
    EXPECT_EQ(s.held(), 0) << "opening the locker is not taking the broom";
}

TEST(Stage1, TheEasyLayoutOffersASecondHoseAndTheBucketWithinReach) {
    {
        // The inner block ends the normal stage before the easy one is built, so the two scenes
        // never exist at the same time.
        Stage1 normal;
        EXPECT_FALSE(normal.shown("Room0/EasySet"));
    }
    Stage1 s(/*easy*/ true);
    EXPECT_TRUE(s.shown("Room0/EasySet"));
    EXPECT_FALSE(s.shown("Room0/LockerOpen"));
    ASSERT_TRUE(s.take("Room0/hoseBtn"));
    ASSERT_TRUE(s.take("Room0/EasySet/easy_hose"));
    ASSERT_TRUE(s.take("Room0/EasySet/easy_bucket"));
    ASSERT_EQ(s.held(), 3);
    EXPECT_EQ(s.heldId(0), kHose);
    EXPECT_EQ(s.heldId(1), kHose) << "two separate hose items";
    EXPECT_EQ(s.heldId(2), kBucket);
    // Slots follow the order of picking up, so the bucket taken third is in slot 2. Giving it away
    // uses up the bucket alone and leaves the two hoses.
    ASSERT_TRUE(s.give(2, "Room0/Girl/girlBtn"));
    EXPECT_EQ(s.state(), "Bucket");
    EXPECT_EQ(s.held(), 2);
}

}  // namespace
}  // namespace tricklet
