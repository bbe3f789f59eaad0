// Stage 10 as a player meets it: which walk the start button picks, the ring on the clothes,
// and the ring in the gap.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/core/StageManager.h"
#include "game/stages/StageHenso.h"
#include "tests/e2e/support/StageScene.h"

using namespace tricklet;

namespace {

struct Stage10 : StageScene {
    Stage10() : StageScene(10, 5.5f) {}  // the mission card goes
    // Taps a pick-up and closes the get-item panel it opens.
    void take(const std::string& path) {
        ASSERT_TRUE(player.tap(room(path))) << player.lastError();
        player.advance(0.5f);
        ASSERT_TRUE(player.isActive(screen("GetItemPanel"))) << path;
        ASSERT_TRUE(player.tap(screen("GetItemPanel/CloseBtn")));
    }
    void takeRightBat() {
        ASSERT_TRUE(player.tap(room("lockerRightClose")));
        take("lockerRightOpen/batItem");
    }
    void jamDoor(int slotIndex) {
        ASSERT_TRUE(player.drag(StageScene::slot(slotIndex), room("doorRoom")));
        player.frames(1);
        ASSERT_TRUE(player.isActive(room("batTukkae")));
    }
    void takeLeaningBat() {
        take("batItemTatekakeLeft");
        player.advance(1.1f);
    }
};

// Without the stout look, the walk is the leaning bat's alone: whether a bat jams the door
// does not count.
TEST(Stage10Walks, TheWalkDependsOnlyOnWhetherTheLeaningBatWasTaken) {
    struct Case {
        const char* name;
        bool rightBatOnDoor, leaningTaken, leaningOnDoor;
        const char* state;
    } cases[] = {
        {"nothing done", false, false, false, "WalkCenter"},
        {"the locker's bat on the door", true, false, false, "WalkCenter"},
        {"the leaning bat in the bar", false, true, false, "WalkLeft"},
        {"the leaning bat on the door", false, true, true, "WalkLeft"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage10 s;
        if (c.rightBatOnDoor) {
            s.takeRightBat();
            s.jamDoor(0);
        }
        if (c.leaningTaken) s.takeLeaningBat();
        if (c.leaningOnDoor) s.jamDoor(0);
        ASSERT_TRUE(s.player.tap(s.room("startBtn"))) << s.player.lastError();
        s.player.frames(2);
        EXPECT_EQ(s.anim().currentStateName(), c.state);
        EXPECT_FALSE(s.player.isActive(s.room("startBtn")));
    }
}

// The clothes test the door; the ring added to the clothes does not test it again.
TEST(Stage10Looks, TheRingOnTheClothesNeverCallsTheTeacher) {
    Stage10 s;
    // The clothes look without the teacher coming in needs the door jammed first; here the
    // look is put on directly, the door left free.
    s.script<StageHenso>().girlDefault->gameObject().setActive(false);
    s.script<StageHenso>().girlHenso->gameObject().setActive(true);
    s.takeLeaningBat();
    ASSERT_TRUE(s.player.tap(s.room("lockerSukimaLeft"))) << s.player.lastError();
    s.player.advance(2);
    ASSERT_TRUE(s.player.tap(MainScene::screen("GetItemPanel/CloseBtn")));
    ASSERT_TRUE(s.player.drag(MainScene::slot(1), s.room("Girls/girlHenso")));
    s.player.advance(1);
    EXPECT_TRUE(s.player.isActive(s.room("Girls/girlDebu")));
    EXPECT_FALSE(s.player.isActive(s.room("Girls/girlHenso")));
    EXPECT_EQ(s.anim().currentStateName(), "Idle");
    // The walk shows the stout look.
    EXPECT_TRUE(s.player.find(s.at("WalkGirl/Look/Girl/Body/Stout"))->activeSelf());
    EXPECT_FALSE(s.player.find(s.at("WalkGirl/Look/Girl/Body/PlainBody"))->activeSelf());
}

TEST(Stage10Looks, TheClothesCallTheTeacherUnlessTheDoorIsJammed) {
    for (bool jammed : {false, true}) {
        SCOPED_TRACE(jammed);
        Stage10 s;
        if (jammed) {
            s.takeRightBat();
            s.jamDoor(0);
        }
        ASSERT_TRUE(s.player.tap(s.room("lockerFukuClose")));
        s.take("lockerFukuOpen/fuku");
        ASSERT_TRUE(s.player.drag(MainScene::slot(0), s.room("Girls/girlDefault")));
        s.player.frames(2);
        EXPECT_TRUE(s.player.isActive(s.room("Girls/girlHenso")));
        EXPECT_EQ(s.anim().currentStateName(), jammed ? "Idle" : "Okorare");
    }
}

// The ring found in the gap comes into the bar once, however often the gap is looked into;
// with the bar full it stays on the floor to be picked up.
TEST(Stage10Ring, TheGapGivesOneRingAndAFullBarLeavesItOnTheFloor) {
    {
        Stage10 s;
        s.takeLeaningBat();
        EXPECT_FALSE(s.player.isActive(s.room("lockerSukima")));
        ASSERT_TRUE(s.player.isActive(s.room("lockerSukimaLeft")));
        ASSERT_TRUE(s.player.tap(s.room("lockerSukimaLeft")));
        s.player.advance(2);
        ASSERT_TRUE(s.player.tap(MainScene::screen("GetItemPanel/CloseBtn")));
        EXPECT_EQ(s.held(), 2);
        ASSERT_TRUE(s.player.tap(s.room("lockerSukimaLeft")));
        s.player.advance(2);
        EXPECT_EQ(s.held(), 2) << "no second ring";
        EXPECT_FALSE(s.player.isActive(MainScene::screen("GetItemPanel")));
    }
    {
        Stage10 s;
        s.takeLeaningBat();
        for (int i = 0; i < 4; ++i) ASSERT_TRUE(StageManager::Instance()->addItem(1));
        s.player.frames(1);
        ASSERT_TRUE(s.player.tap(MainScene::screen("GetItemPanel/CloseBtn")));
        ASSERT_TRUE(s.player.tap(s.room("lockerSukimaLeft")));
        s.player.advance(2);
        EXPECT_TRUE(s.player.isActive(s.room("ukiwaItem"))) << "the ring stays where it rolled";
        ASSERT_TRUE(s.player.tap("Panel/SafeArea/StageScreen/CommonOkPanel/CloseBtn"));
        StageManager::Instance()->removeItem(StageManager::Instance()->crntItemList.back());
        s.player.frames(1);
        s.take("ukiwaItem");
        EXPECT_FALSE(s.player.isActive(s.room("ukiwaItem")));
    }
}

}  // namespace
