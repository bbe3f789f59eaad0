// Stage 9 played through the shipped main scene with real pointer input.
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Graphics.h"
#include "game/core/ProgressKeys.h"
#include "tests/e2e/stage0/MainSceneFixture.h"

namespace tricklet {
namespace {

struct Stage9 : MainScene {
    Stage9() {
        start(9);
        player.advance(3.5f);  // the mission banner closes by itself
    }
    static std::string at(const std::string& path) {
        return screen("StageArea/Stage09/Room0/" + path);
    }
    Animator& stageAnimator() {
        return *player.find(screen("StageArea/Stage09"))->getComponent<Animator>();
    }
    bool take(const std::string& thing) {
        if (!player.tap(at(thing))) return false;
        player.frames(1);
        return player.isActive(screen("GetItemPanel")) &&
               player.tap(screen("GetItemPanel/CloseBtn"));
    }
    bool findShovel() {
        if (!player.tap(at("kusa"))) return false;
        player.advance(0.8f);
        return take("scoop");
    }
};

// The button reacts to the finger going down: held or lifted at once, she jumps.
TEST(Stage9, TheJumpButtonAnswersThePressNotTheRelease) {
    {
        Stage9 s;
        ASSERT_TRUE(s.player.press(Stage9::at("startBtn")));
        EXPECT_TRUE(s.stageAnimator().getBool("start")) << "held down";
        s.player.frames(2);
        EXPECT_EQ(s.stageAnimator().currentStateName(), "Jump1");
        s.player.release();
    }
    {
        Stage9 s;
        ASSERT_TRUE(s.player.tap(Stage9::at("startBtn")));
        s.player.frames(2);
        EXPECT_EQ(s.stageAnimator().currentStateName(), "Jump1") << "a quick tap too";
        s.player.advance(1.0f);
        EXPECT_FALSE(s.stageAnimator().getBool("start")) << "the end of the jump resets it";
    }
}

TEST(Stage9, TheBushesAreSearchedOnce) {
    Stage9 s;
    ASSERT_TRUE(s.player.tap(Stage9::at("kusa")));
    s.player.advance(0.8f);
    EXPECT_TRUE(s.player.isActive(Stage9::at("scoop")));
    EXPECT_FALSE(s.player.find(Stage9::at("kusa/Bush"))->getComponent<Image>()->raycastTarget);
    const int searches = s.sounds("tanse");
    s.player.tap(Stage9::at("kusa"));
    s.player.advance(0.8f);
    EXPECT_EQ(s.sounds("tanse"), searches) << "a second tap finds nothing to answer it";
    EXPECT_EQ(s.stageAnimator().currentStateName(1), "Found");
}

// Each patch and the girl take only their own item; anything else stays in the bar.
TEST(Stage9, WrongItemsChangeNothing) {
    Stage9 s;
    s.manager().addItem(22);  // an item of another stage
    ASSERT_TRUE(s.player.tap(MainScene::screen("GetItemPanel/CloseBtn")));
    for (const char* target : {"tuchiOku", "tuchiTemae", "girl"}) {
        SCOPED_TRACE(target);
        ASSERT_TRUE(s.player.drag(MainScene::slot(0), Stage9::at(target)));
        EXPECT_EQ(s.manager().crntItemList.size(), 1u);
    }
    EXPECT_FALSE(s.stageAnimator().getBool("hole"));
    EXPECT_FALSE(s.stageAnimator().getBool("kasa"));
    EXPECT_EQ(s.sounds("setitem"), 0);
    // The shovel is taken by the first patch it is used on, and only one can be dug.
    ASSERT_TRUE(s.findShovel());
    ASSERT_TRUE(s.player.drag(MainScene::slot(1), Stage9::at("tuchiTemae")));
    EXPECT_TRUE(s.stageAnimator().getBool("hole"));
    EXPECT_EQ(s.manager().crntItemList.size(), 1u) << "the shovel is used up";
    s.player.advance(1.0f);
    EXPECT_TRUE(s.player.isActive(Stage9::at("TemaeHole")));
    EXPECT_FALSE(s.player.isActive(Stage9::at("kasa")));
}

TEST(Stage9, TheUmbrellaGoesToTheGirl) {
    Stage9 s;
    ASSERT_TRUE(s.findShovel());
    ASSERT_TRUE(s.player.drag(MainScene::slot(0), Stage9::at("tuchiOku")));
    s.player.advance(1.0f);
    ASSERT_TRUE(s.take("kasa"));
    ASSERT_TRUE(s.player.drag(MainScene::slot(0), Stage9::at("girl")));
    EXPECT_TRUE(s.stageAnimator().getBool("kasa"));
    EXPECT_TRUE(s.manager().crntItemList.empty());
    EXPECT_EQ(s.sounds("setitem"), 1);
    EXPECT_FALSE(s.player.find(Stage9::at("girl"))->getComponent<Image>()->enabled());
    EXPECT_TRUE(s.player.isActive(Stage9::at("girl/Figure/Girl/ArmR/girlJumpKasa")));
    for (const char* shown :
         {"girl/Figure/LandPose/kasaGirlShagami", "girl/Figure/FloatPose/kasaGirlFuttobi"})
        EXPECT_TRUE(s.player.find(Stage9::at(shown))->activeSelf()) << shown;
}

}  // namespace
}  // namespace tricklet
