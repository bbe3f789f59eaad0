// Stage 9 played through the shipped main scene with real pointer input.
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Graphics.h"
#include "game/core/ProgressKeys.h"
#include "tests/e2e/support/StageScene.h"

namespace tricklet {
namespace {

struct Stage9 : StageScene {
    Stage9() : StageScene(9, 3.5f) {}  // the mission banner closes by itself
    bool findShovel() {
        if (!player.tap(room("kusa"))) return false;
        player.advance(0.8f);
        return take("Room0/scoop");
    }
};

// The button reacts to the finger going down: held or lifted at once, she jumps.
TEST(Stage9, TheJumpButtonAnswersThePressNotTheRelease) {
    {
        Stage9 s;
        ASSERT_TRUE(s.player.press(s.room("startBtn")));
        EXPECT_TRUE(s.anim().getBool("start")) << "held down";
        s.player.frames(2);
        EXPECT_EQ(s.anim().currentStateName(), "Jump1");
        s.player.release();
    }
    {
        Stage9 s;
        ASSERT_TRUE(s.player.tap(s.room("startBtn")));
        s.player.frames(2);
        EXPECT_EQ(s.anim().currentStateName(), "Jump1") << "a quick tap too";
        s.player.advance(1.0f);
        EXPECT_FALSE(s.anim().getBool("start")) << "the end of the jump resets it";
    }
}

TEST(Stage9, TheBushesAreSearchedOnce) {
    Stage9 s;
    ASSERT_TRUE(s.player.tap(s.room("kusa")));
    s.player.advance(0.8f);
    EXPECT_TRUE(s.player.isActive(s.room("scoop")));
    EXPECT_FALSE(s.player.find(s.room("kusa/Bush"))->getComponent<Image>()->raycastTarget);
    const int searches = s.sounds("tanse");
    s.player.tap(s.room("kusa"));
    s.player.advance(0.8f);
    EXPECT_EQ(s.sounds("tanse"), searches) << "a second tap finds nothing to answer it";
    EXPECT_EQ(s.anim().currentStateName(1), "Found");
}

// Each patch and the girl take only their own item; anything else stays in the bar.
TEST(Stage9, WrongItemsChangeNothing) {
    Stage9 s;
    s.manager().addItem(22);  // an item of another stage
    ASSERT_TRUE(s.player.tap(MainScene::screen("GetItemPanel/CloseBtn")));
    for (const char* target : {"tuchiOku", "tuchiTemae", "girl"}) {
        SCOPED_TRACE(target);
        ASSERT_TRUE(s.player.drag(MainScene::slot(0), s.room(target)));
        EXPECT_EQ(s.manager().crntItemList.size(), 1u);
    }
    EXPECT_FALSE(s.anim().getBool("hole"));
    EXPECT_FALSE(s.anim().getBool("kasa"));
    EXPECT_EQ(s.sounds("setitem"), 0);
    // The shovel is taken by the first patch it is used on, and only one can be dug.
    ASSERT_TRUE(s.findShovel());
    ASSERT_TRUE(s.player.drag(MainScene::slot(1), s.room("tuchiTemae")));
    EXPECT_TRUE(s.anim().getBool("hole"));
    EXPECT_EQ(s.manager().crntItemList.size(), 1u) << "the shovel is used up";
    s.player.advance(1.0f);
    EXPECT_TRUE(s.player.isActive(s.room("TemaeHole")));
    EXPECT_FALSE(s.player.isActive(s.room("kasa")));
}

TEST(Stage9, TheUmbrellaGoesToTheGirl) {
    Stage9 s;
    ASSERT_TRUE(s.findShovel());
    ASSERT_TRUE(s.player.drag(MainScene::slot(0), s.room("tuchiOku")));
    s.player.advance(1.0f);
    ASSERT_TRUE(s.take("Room0/kasa"));
    ASSERT_TRUE(s.player.drag(MainScene::slot(0), s.room("girl")));
    EXPECT_TRUE(s.anim().getBool("kasa"));
    EXPECT_TRUE(s.manager().crntItemList.empty());
    EXPECT_EQ(s.sounds("setitem"), 1);
    EXPECT_FALSE(s.player.find(s.room("girl"))->getComponent<Image>()->enabled());
    EXPECT_TRUE(s.player.isActive(s.room("girl/Figure/Girl/ArmR/girlJumpKasa")));
    for (const char* shown :
         {"girl/Figure/LandPose/kasaGirlShagami", "girl/Figure/FloatPose/kasaGirlFuttobi"})
        EXPECT_TRUE(s.player.find(s.room(shown))->activeSelf()) << shown;
}

}  // namespace
}  // namespace tricklet
