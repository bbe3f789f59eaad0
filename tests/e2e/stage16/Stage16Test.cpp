// Stage 16 played through the shipped main scene: the window's count that calls the fly,
// the fly that cannot be taken before it is seen, and the one drop the boy reacts to.
#include <gtest/gtest.h>

#include <string>

#include "game/core/ItemId.h"
#include "game/stages/StageValentine.h"
#include "tests/e2e/stage0/MainSceneFixture.h"

namespace tricklet {
namespace {

struct Stage16 {
    Stage16() {
        s.start(16);
        s.player.advance(3.0f);  // the mission banner has gone
    }
    static std::string at(const std::string& path) {
        return MainScene::screen("StageArea/Stage16/Room0/" + path);
    }
    GameObject& stageObject() { return *s.player.find(MainScene::screen("StageArea/Stage16")); }
    StageValentine& script() { return *stageObject().getComponent<StageValentine>(); }
    Animator& animator() { return *stageObject().getComponent<Animator>(); }
    std::string flyState() { return animator().currentStateName(2); }
    bool tapWindow() {
        const bool ok = s.player.tap(at("windowBase"));
        s.player.frames(1);
        return ok;
    }

    MainScene s;
};

TEST(Stage16, AWindowLeftOpenCallsTheFlyAfterSevenCountsAndShuttingItStartsAgain) {
    Stage16 t;
    t.s.player.advance(10.0f);
    EXPECT_EQ(t.script().elapsed(), 0) << "a shut window counts nothing";
    EXPECT_EQ(t.flyState(), "Away");

    ASSERT_TRUE(t.tapWindow());
    EXPECT_TRUE(t.script().isWindowOpen());
    t.s.player.advance(4.0f);
    const int counted = t.script().elapsed();
    EXPECT_GE(counted, 4);
    EXPECT_LE(counted, 5);
    ASSERT_TRUE(t.tapWindow());  // shut before the fly comes
    EXPECT_FALSE(t.script().isWindowOpen());
    EXPECT_EQ(t.script().elapsed(), 0);
    t.s.player.advance(5.0f);
    EXPECT_EQ(t.flyState(), "Away");

    ASSERT_TRUE(t.tapWindow());
    t.s.player.advance(5.5f);
    EXPECT_EQ(t.flyState(), "Away") << "the count began again from 0";
    t.s.player.advance(2.0f);
    EXPECT_NE(t.flyState(), "Away") << "called on the 7th count";
    // Until it is taken, every further count calls it again.
    const int before = t.script().elapsed();
    t.s.player.advance(3.0f);
    EXPECT_EQ(t.script().elapsed(), before + 3);
}

TEST(Stage16, TheFlyCannotBeTakenBeforeItHasFlownIn) {
    Stage16 t;
    EXPECT_TRUE(t.s.player.isActive(Stage16::at("fly"))) << "it is there, unseen, for the count";
    t.s.player.tap(Stage16::at("fly"));
    t.s.player.frames(1);
    EXPECT_TRUE(t.s.manager().crntItemList.empty());
    EXPECT_TRUE(t.s.player.isActive(Stage16::at("fly")));
    EXPECT_TRUE(t.script().isWindowOpen()) << "the tap went through to the window behind it";

    t.s.player.advance(9.0f);
    ASSERT_TRUE(t.s.player.tap(Stage16::at("fly")));
    t.s.player.frames(1);
    ASSERT_EQ(t.s.manager().crntItemList.size(), 1u) << "once in sight it is taken";
    EXPECT_EQ(t.s.manager().crntItemList[0]->itemID, static_cast<int>(ItemId::Fly));
    EXPECT_FALSE(t.s.player.isActive(Stage16::at("fly")));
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
            t.s.player.advance(9.0f);
            ASSERT_TRUE(t.s.player.tap(Stage16::at("fly")));
            t.s.player.frames(1);
            ASSERT_TRUE(t.s.player.tap(MainScene::screen("GetItemPanel/CloseBtn")));
            EXPECT_FALSE(t.s.player.isActive(Stage16::at("fly")));
        } else {
            ASSERT_TRUE(t.s.manager().addItem(static_cast<int>(ItemId::Rope)));
            t.s.player.frames(1);
            ASSERT_TRUE(t.s.player.tap(MainScene::screen("GetItemPanel/CloseBtn")));
        }
        ASSERT_EQ(t.s.manager().crntItemList.size(), 1u);
        ASSERT_TRUE(t.s.player.drag(MainScene::slot(0), Stage16::at("Tensai/tensai")));
        t.s.player.frames(2);
        EXPECT_EQ(t.s.manager().crntItemList.empty(), c.fly);
        EXPECT_EQ(t.animator().getBool("flyDropped"), c.fly);
        EXPECT_EQ(t.animator().currentStateName(0), c.fly ? "FlyDrop" : "Idle");
    }
}

}  // namespace
}  // namespace tricklet
