// Stage 8 played through the shipped main scene with real pointer input.
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "game/core/ProgressKeys.h"
#include "tests/e2e/support/StageScene.h"

namespace tricklet {
namespace {

struct Stage8 : StageScene {
    Stage8() : StageScene(8, 3.5f) {}  // the mission banner closes by itself
    bool cover(const std::string& thing) {
        return take("Room0/" + thing) && player.drag(slot(0), room("hole"));
    }
    // Starts the sheep and waits for the panel the ending opens.
    void letTheSheepGo() {
        ASSERT_TRUE(player.tap(room("startBtn")));
        EXPECT_FALSE(player.isActive(room("startBtn"))) << "the start button goes at once";
        for (int i = 0; i < 10 * 60; ++i) {
            if (clearShown() || gameOverShown()) return;
            player.frames(1);
        }
    }
};

TEST(Stage8, WhatCoversThePitfallDecidesTheEnding) {
    struct Case {
        const char* thing;
        const char* lying;   // what shows in the pitfall
        const char* breaks;  // what gives way under the sheep, if anything
        bool clear;
    } cases[] = {{"moon", "moonHole", nullptr, true},
                 {"branch", "branchHole", "branchDrop", false},
                 {"cardboard", "cardboardHole", "cardboardDrop", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thing);
        Stage8 s;
        ASSERT_TRUE(s.cover(c.thing));
        EXPECT_FALSE(s.player.isActive(s.room("hole")));
        EXPECT_TRUE(s.player.isActive(s.room(c.lying)));
        if (c.breaks) {
            EXPECT_TRUE(s.player.isActive(s.room(c.breaks)));
        }
        EXPECT_TRUE(s.manager().crntItemList.empty()) << "the cover is used up";
        EXPECT_EQ(s.sounds("tanse"), 1);
        s.letTheSheepGo();
        EXPECT_EQ(s.clearShown(), c.clear);
        EXPECT_EQ(s.gameOverShown(), !c.clear);
        EXPECT_EQ(PlayerPrefs::getInt(ProgressKeys::clear(8), 0), c.clear ? 1 : 0);
        EXPECT_EQ(PlayerPrefs::getInt(ProgressKeys::gameOver(8, 0), 0), c.clear ? 0 : 1);
    }
}

TEST(Stage8, AnOpenPitfallEndsTheGameWithoutAnEnding) {
    Stage8 s;
    s.letTheSheepGo();
    EXPECT_TRUE(s.gameOverShown());
    EXPECT_EQ(PlayerPrefs::getInt(ProgressKeys::gameOver(8, 0), 0), 0);
    EXPECT_EQ(PlayerPrefs::getInt(ProgressKeys::clear(8), 0), 0);
    EXPECT_EQ(PlayerPrefs::getInt(ProgressKeys::complete(8), 0), 0);
}

TEST(Stage8, ThePitfallTakesOneCoverOnly) {
    Stage8 s;
    ASSERT_TRUE(s.take("Room0/branch"));
    ASSERT_TRUE(s.take("Room0/moon"));
    ASSERT_TRUE(s.player.drag(MainScene::slot(0), s.room("hole")));
    // The pitfall is gone: the moon let go where it was reaches nothing.
    ASSERT_TRUE(s.player.aimAt(s.room("branchHole")));
    s.player.dragBetween(*s.player.aimAt(MainScene::slot(0)),
                         *s.player.aimAt(s.room("branchHole")));
    s.player.frames(1);
    EXPECT_FALSE(s.player.isActive(s.room("moonHole")));
    ASSERT_EQ(s.manager().crntItemList.size(), 1u);
    EXPECT_EQ(s.manager().crntItemList[0]->itemID, 10) << "the moon stays in the bar";
    EXPECT_EQ(s.sounds("tanse"), 1);
}

// A finger that drags from an empty slot brings nothing: the pitfall stays open for the
// moon, instead of closing over nothing and leaving a stage that cannot end well.
TEST(Stage8, ADragFromAnEmptySlotLeavesThePitfallOpen) {
    Stage8 s;
    ASSERT_TRUE(s.player.drag(MainScene::slot(0), s.room("hole")));
    EXPECT_TRUE(s.player.isActive(s.room("hole")));
    EXPECT_EQ(s.sounds("tanse"), 0);
    ASSERT_TRUE(s.cover("moon"));
    s.letTheSheepGo();
    EXPECT_TRUE(s.clearShown());
}

TEST(Stage8, ABarFullOfItemsLeavesTheMoonInTheSky) {
    Stage8 s;
    for (int i = 0; i < 5; ++i) s.manager().addItem(33);
    ASSERT_TRUE(s.player.tap(MainScene::screen("GetItemPanel/CloseBtn")));
    ASSERT_TRUE(s.player.tap(s.room("moon")));
    EXPECT_TRUE(s.player.isActive(MainScene::screen("CommonOkPanel")));
    EXPECT_TRUE(s.player.isActive(s.room("moon")));
}

}  // namespace
}  // namespace tricklet
