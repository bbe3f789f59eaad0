// Stage 3, eating: four bites clear, petting the dog ends it.
#include <gtest/gtest.h>

#include "game/core/ProgressKeys.h"
#include "game/stages/StageTabasco.h"
#include "tests/e2e/support/StageScene.h"

namespace tricklet {
namespace {

struct Stage3 : StageScene {
    // Sounds made while the stage came up are thrown away, so later counts hold only what the test
    // itself sets off.
    Stage3() : StageScene(3, 3.5f) { player.sounds().clear(); }
    Image& omelette() { return *player.find(at("Room0/Omelette"))->getComponent<Image>(); }
    bool bite() { return player.tap(at("Room0/eatBtn")); }
};

TEST(Stage3, FourBitesFinishTheOmeletteAndClear) {
    Stage3 s;
    struct Bite {
        const char* before;  // the picture until half a second after the bite
        const char* after;   // nullptr: the omelette is gone
        bool sauce;          // the hot sauce right after the bite
        float untilButton;   // the bite's clip, after which the button returns
    };
    // Each row's picture after the bite is the next row's picture before it. The last row has no
    // waiting time, because the button doesn't return after the fourth bite.
    const Bite bites[] = {{"art:stage03/omelet_0", "art:stage03/omelet_1", true, 1.2f},
                          {"art:stage03/omelet_1", "art:stage03/omelet_2", true, 1.2f},
                          {"art:stage03/omelet_2", "art:stage03/omelet_3", false, 1.8f},
                          {"art:stage03/omelet_3", nullptr, false, 0}};
    int n = 0;
    for (const Bite& b : bites) {
        SCOPED_TRACE("bite " + std::to_string(++n));
        ASSERT_TRUE(s.bite()) << s.player.lastError();
        EXPECT_FALSE(s.shown("Room0/eatBtn"));
        EXPECT_TRUE(s.player.isActive(MainScene::screen("OverlayPanel")));
        EXPECT_EQ(s.script<StageTabasco>().eatNum, n);
        EXPECT_EQ(s.anim().getInteger("eatNum"), n);
        EXPECT_EQ(s.shown("Room0/Omelette/Tabasco2"), b.sauce)
            << "the sauce goes with bite 3 at once";
        // The two steps look at the picture on both sides of its change: at 0.4 s it must still be
        // the old one, at 0.6 s the new one.
        s.player.advance(0.4f);
        EXPECT_EQ(s.omelette().sprite, b.before);
        s.player.advance(0.2f);
        if (b.after) {
            EXPECT_TRUE(s.shown("Room0/Omelette"));
            EXPECT_EQ(s.omelette().sprite, b.after);
            // 0.6 s of the clip have already passed, and 0.1 s is added as slack. For the first
            // bite that is 1.2 - 0.6 + 0.1 = 0.7 s more, for the third 1.3 s.
            s.player.advance(b.untilButton - 0.6f + 0.1f);
            EXPECT_TRUE(s.shown("Room0/eatBtn"));
            EXPECT_FALSE(s.player.isActive(MainScene::screen("OverlayPanel")));
        } else {
            EXPECT_FALSE(s.shown("Room0/Omelette"));
        }
    }
    EXPECT_EQ(s.sounds("btn"), 4);
    s.player.advance(2.2f);
    EXPECT_FALSE(s.shown("Room0/eatBtn")) << "after the last bite the button stays away";
    EXPECT_TRUE(s.clearShown());
    EXPECT_EQ(s.script<StageTabasco>().eatNum, 4);
    EXPECT_EQ(PlayerPrefs::getInt(ProgressKeys::clear(3), 0), 1);
}

TEST(Stage3, PettingTheDogEndsItWithoutASoundAndTheButtonNeverReturns) {
    Stage3 s;
    ASSERT_TRUE(s.bite());
    // Just longer than the 1.2 s of the first bite, so the button is back and its disappearance
    // can be put down to the dog.
    s.player.advance(1.3f);
    ASSERT_TRUE(s.shown("Room0/eatBtn"));
    // The bite made a "btn" sound of its own, which would spoil the count after the dog tap.
    s.player.sounds().clear();
    ASSERT_TRUE(s.player.tap(s.at("Room0/Dog/dogBtn")));
    EXPECT_EQ(s.sounds("btn"), 0) << "the dog tap plays no sound of its own";
    EXPECT_FALSE(s.shown("Room0/eatBtn"));
    EXPECT_TRUE(s.player.isActive(MainScene::screen("OverlayPanel")));
    s.player.frames(2);
    EXPECT_EQ(s.state(), "PetDog");
    // Goes on in steps of 0.1 s, for 2.8 s at most, and looks at the button after each. One long
    // advance would miss a button that came back only for a moment.
    for (int i = 0; i < 28 && !s.gameOverShown(); ++i) {
        s.player.advance(0.1f);
        EXPECT_FALSE(s.shown("Room0/eatBtn")) << "no clip of the dog brings the button back";
    }
    EXPECT_TRUE(s.gameOverShown());
    EXPECT_EQ(PlayerPrefs::getInt(ProgressKeys::gameOver(3, 0), 0), 1);
    EXPECT_EQ(s.script<StageTabasco>().eatNum, 1);
}

TEST(Stage3, AnyAnimationDoneBringsTheButtonBackUntilTheFourthBite) {
    Stage3 s;
    ASSERT_TRUE(s.bite());
    // Called directly with a name that belongs to no particular clip, to show that the name
    // doesn't matter, only the number of bites.
    s.script<StageTabasco>().animDone("anything");
    EXPECT_TRUE(s.shown("Room0/eatBtn"));
    EXPECT_FALSE(s.player.isActive(MainScene::screen("OverlayPanel")));
    // Puts the stage into the state after the fourth bite by hand: the count at 4 and the button
    // hidden. The same call that brought the button back before must now leave it hidden.
    s.script<StageTabasco>().eatNum = 4;
    s.player.find(s.at("Room0/eatBtn"))->setActive(false);
    s.script<StageTabasco>().animDone("anything");
    EXPECT_FALSE(s.shown("Room0/eatBtn"));
}

}  // namespace
}  // namespace tricklet
