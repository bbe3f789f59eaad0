// Stage 16 played through the shipped main scene: the window's count that calls the fly,
// the fly that cannot be taken before it is seen, and the one drop the boy reacts to.
#include <gtest/gtest.h>

#include <string>

#include "game/core/ItemId.h"
#include "game/stages/StageValentine.h"
#include "tests/e2e/support/StageScene.h"

namespace tricklet {
namespace {

// Drives Stage 16 with taps, drags and simulated time, then reads the outcome from the stage
// script, the animator and the item bar. Opening the window starts a count that calls the fly;
// once in sight the fly can be tapped into the bar, and from there dropped on the boy. Each test
// case builds its own scene, so window, count and bar start fresh. tapWindow runs one frame after
// its tap so that the checks that follow read the new window state.
struct Stage16 : StageScene {
    Stage16() : StageScene(16, 3.0f) {}  // the mission banner has gone
    std::string flyState() { return state(2); }
    bool tapWindow() {
        const bool ok = player.tap(room("windowBase"));
        player.frames(1);
        return ok;
    }
};

TEST(Stage16, AWindowLeftOpenCallsTheFlyAfterSevenCountsAndShuttingItStartsAgain) {
    Stage16 t;
    t.player.advance(10.0f);
    EXPECT_EQ(t.script<StageValentine>().elapsed(), 0) << "a shut window counts nothing";
    EXPECT_EQ(t.flyState(), "Away");

    ASSERT_TRUE(t.tapWindow());
    EXPECT_TRUE(t.script<StageValentine>().isWindowOpen());
    t.player.advance(4.0f);
    const int counted = t.script<StageValentine>().elapsed();
    // Counts come about once a second, so four seconds give 4, and the range leaves room for a
    // fifth that falls on the edge of the wait.
    EXPECT_GE(counted, 4);
    EXPECT_LE(counted, 5);
    ASSERT_TRUE(t.tapWindow());  // shut before the fly comes
    EXPECT_FALSE(t.script<StageValentine>().isWindowOpen());
    EXPECT_EQ(t.script<StageValentine>().elapsed(), 0);
    t.player.advance(5.0f);
    EXPECT_EQ(t.flyState(), "Away");

    ASSERT_TRUE(t.tapWindow());
    // Had the 4 or more counts from the first opening been kept, 5.5 more seconds would have
    // passed 7 and the fly would be here. From 0 it takes the next 2 seconds, 7.5 in all, to reach
    // the 7th.
    t.player.advance(5.5f);
    EXPECT_EQ(t.flyState(), "Away") << "the count began again from 0";
    t.player.advance(2.0f);
    EXPECT_NE(t.flyState(), "Away") << "called on the 7th count";
    // Until it is taken, every further count calls it again.
    const int before = t.script<StageValentine>().elapsed();
    t.player.advance(3.0f);
    EXPECT_EQ(t.script<StageValentine>().elapsed(), before + 3);
}

TEST(Stage16, TheFlyCannotBeTakenBeforeItHasFlownIn) {
    Stage16 t;
    EXPECT_TRUE(t.player.isActive(t.room("fly"))) << "it is there, unseen, for the count";
    // The result is not asserted because the unseen fly does not take the tap. The window opens
    // instead, which starts the count that the 9 second wait below relies on, so no tapWindow call
    // is needed.
    t.player.tap(t.room("fly"));
    t.player.frames(1);
    EXPECT_TRUE(t.manager().crntItemList.empty());
    EXPECT_TRUE(t.player.isActive(t.room("fly")));
    EXPECT_TRUE(t.script<StageValentine>().isWindowOpen())
        << "the tap went through to the window behind it";

    t.player.advance(9.0f);
    ASSERT_TRUE(t.player.tap(t.room("fly")));
    t.player.frames(1);
    ASSERT_EQ(t.manager().crntItemList.size(), 1u) << "once in sight it is taken";
    EXPECT_EQ(t.manager().crntItemList[0]->itemID, static_cast<int>(ItemId::Fly));
    EXPECT_FALSE(t.player.isActive(t.room("fly")));
}

TEST(Stage16, OnlyTheFlyDroppedOnTheBoyIsUsedAndRemembered) {
    struct Case {
        bool fly;
    } cases[] = {{false}, {true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fly ? "the fly" : "another item");
        Stage16 t;
        if (c.fly) {
            ASSERT_TRUE(t.tapWindow());
            t.player.advance(9.0f);
            ASSERT_TRUE(t.player.tap(t.room("fly")));
            t.player.frames(1);
            ASSERT_TRUE(t.player.tap(MainScene::screen("GetItemPanel/CloseBtn")));
            EXPECT_FALSE(t.player.isActive(t.room("fly")));
        } else {
            ASSERT_TRUE(t.manager().addItem(static_cast<int>(ItemId::Rope)));
            t.player.frames(1);
            ASSERT_TRUE(t.player.tap(MainScene::screen("GetItemPanel/CloseBtn")));
        }
        ASSERT_EQ(t.manager().crntItemList.size(), 1u);
        ASSERT_TRUE(t.player.drag(MainScene::slot(0), t.room("Tensai/tensai")));
        t.player.frames(2);
        // c.fly doubles as the expected value: the fly must leave the bar, while the rope must
        // stay in it.
        EXPECT_EQ(t.manager().crntItemList.empty(), c.fly);
        EXPECT_EQ(t.anim().getBool("flyDropped"), c.fly);
        EXPECT_EQ(t.anim().currentStateName(0), c.fly ? "FlyDrop" : "Idle");
    }
}

}  // namespace
}  // namespace tricklet
