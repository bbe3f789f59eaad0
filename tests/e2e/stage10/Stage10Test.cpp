// Stage 10 as a player meets it: which walk the start button picks, the ring on the clothes,
// and the ring in the gap.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/core/StageManager.h"
#include "game/stages/StageHenso.h"
#include "tests/support/Player.h"

using namespace tricklet;

namespace {

const std::string kStage = "Panel/SafeArea/StageScreen/StageArea/Stage10";
const std::string kRoom = kStage + "/Room0/";
const std::string kBar = "Panel/SafeArea/StageScreen/ItemBar/Slot";
const std::string kGetItem = "Panel/SafeArea/StageScreen/GetItemPanel";

struct Stage10 {
    Player p;
    Stage10() {
        p.loadScene("Main");
        p.frames(1);
        StageManager::Instance()->startStage(10);
        p.frames(1);
        p.advance(5.5f);  // the mission card, then the ad banner over the item bar, go
    }
    StageHenso& script() { return *p.find(kStage)->getComponent<StageHenso>(); }
    Animator& animator() { return *p.find(kStage)->getComponent<Animator>(); }
    int items() { return static_cast<int>(StageManager::Instance()->crntItemList.size()); }
    // Taps a pick-up and closes the get-item panel it opens.
    void take(const std::string& path) {
        ASSERT_TRUE(p.tap(kRoom + path)) << p.lastError();
        p.advance(0.5f);
        ASSERT_TRUE(p.isActive(kGetItem)) << path;
        ASSERT_TRUE(p.tap(kGetItem + "/CloseBtn"));
    }
    void takeRightBat() {
        ASSERT_TRUE(p.tap(kRoom + "lockerRightClose"));
        take("lockerRightOpen/batItem");
    }
    void jamDoor(int slot) {
        ASSERT_TRUE(p.drag(kBar + std::to_string(slot), kRoom + "doorRoom"));
        p.frames(1);
        ASSERT_TRUE(p.isActive(kRoom + "batTukkae"));
    }
    void takeLeaningBat() {
        take("batItemTatekakeLeft");
        p.advance(1.1f);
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
        ASSERT_TRUE(s.p.tap(kRoom + "startBtn")) << s.p.lastError();
        s.p.frames(2);
        EXPECT_EQ(s.animator().currentStateName(), c.state);
        EXPECT_FALSE(s.p.isActive(kRoom + "startBtn"));
    }
}

// The clothes test the door; the ring added to the clothes does not test it again.
TEST(Stage10Looks, TheRingOnTheClothesNeverCallsTheTeacher) {
    Stage10 s;
    // The clothes look without the teacher coming in needs the door jammed first; here the
    // look is put on directly, the door left free.
    s.script().girlDefault->gameObject().setActive(false);
    s.script().girlHenso->gameObject().setActive(true);
    s.takeLeaningBat();
    ASSERT_TRUE(s.p.tap(kRoom + "lockerSukimaLeft")) << s.p.lastError();
    s.p.advance(2);
    ASSERT_TRUE(s.p.tap(kGetItem + "/CloseBtn"));
    ASSERT_TRUE(s.p.drag(kBar + "1", kRoom + "Girls/girlHenso"));
    s.p.advance(1);
    EXPECT_TRUE(s.p.isActive(kRoom + "Girls/girlDebu"));
    EXPECT_FALSE(s.p.isActive(kRoom + "Girls/girlHenso"));
    EXPECT_EQ(s.animator().currentStateName(), "Idle");
    // The walk shows the stout look.
    EXPECT_TRUE(s.p.find(kStage + "/WalkGirl/Look/Girl/Body/Stout")->activeSelf());
    EXPECT_FALSE(s.p.find(kStage + "/WalkGirl/Look/Girl/Body/PlainBody")->activeSelf());
}

TEST(Stage10Looks, TheClothesCallTheTeacherUnlessTheDoorIsJammed) {
    for (bool jammed : {false, true}) {
        SCOPED_TRACE(jammed);
        Stage10 s;
        if (jammed) {
            s.takeRightBat();
            s.jamDoor(0);
        }
        ASSERT_TRUE(s.p.tap(kRoom + "lockerFukuClose"));
        s.take("lockerFukuOpen/fuku");
        ASSERT_TRUE(s.p.drag(kBar + "0", kRoom + "Girls/girlDefault"));
        s.p.frames(2);
        EXPECT_TRUE(s.p.isActive(kRoom + "Girls/girlHenso"));
        EXPECT_EQ(s.animator().currentStateName(), jammed ? "Idle" : "Okorare");
    }
}

// The ring found in the gap comes into the bar once, however often the gap is looked into;
// with the bar full it stays on the floor to be picked up.
TEST(Stage10Ring, TheGapGivesOneRingAndAFullBarLeavesItOnTheFloor) {
    {
        Stage10 s;
        s.takeLeaningBat();
        EXPECT_FALSE(s.p.isActive(kRoom + "lockerSukima"));
        ASSERT_TRUE(s.p.isActive(kRoom + "lockerSukimaLeft"));
        ASSERT_TRUE(s.p.tap(kRoom + "lockerSukimaLeft"));
        s.p.advance(2);
        ASSERT_TRUE(s.p.tap(kGetItem + "/CloseBtn"));
        EXPECT_EQ(s.items(), 2);
        ASSERT_TRUE(s.p.tap(kRoom + "lockerSukimaLeft"));
        s.p.advance(2);
        EXPECT_EQ(s.items(), 2) << "no second ring";
        EXPECT_FALSE(s.p.isActive(kGetItem));
    }
    {
        Stage10 s;
        s.takeLeaningBat();
        for (int i = 0; i < 4; ++i) ASSERT_TRUE(StageManager::Instance()->addItem(1));
        s.p.frames(1);
        ASSERT_TRUE(s.p.tap(kGetItem + "/CloseBtn"));
        ASSERT_TRUE(s.p.tap(kRoom + "lockerSukimaLeft"));
        s.p.advance(2);
        EXPECT_TRUE(s.p.isActive(kRoom + "ukiwaItem")) << "the ring stays where it rolled";
        ASSERT_TRUE(s.p.tap("Panel/SafeArea/StageScreen/CommonOkPanel/CloseBtn"));
        StageManager::Instance()->removeItem(StageManager::Instance()->crntItemList.back());
        s.p.frames(1);
        s.take("ukiwaItem");
        EXPECT_FALSE(s.p.isActive(kRoom + "ukiwaItem"));
    }
}

}  // namespace
