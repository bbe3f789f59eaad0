// Stage 0 played through the shipped main scene with real pointer input.
#include <gtest/gtest.h>

#include "engine/ui/Graphics.h"
#include "game/core/ProgressKeys.h"
#include "game/stages/StageLockerEasy.h"
#include "tests/e2e/stage0/MainSceneFixture.h"

namespace tricklet {
namespace {

// Each test builds its own MainScene, and with it a fresh store, then starts stage 0. This first
// one keeps the store empty and goes through the tutorial, the rope, the ending and the progress
// keys; the others preset kPlayOkStage to 1, which keeps the tutorial out of the way of the gap
// and the drag hint. Waits add up from one call to the next, so changing one shifts every later
// check in that test.
TEST(Stage0, AFreshPlayerClearsItWithTheRopeAndTheTutorialOpensAfterThreeSeconds) {
    MainScene s;
    s.start(0);
    EXPECT_TRUE(s.player.isActive(MainScene::screen("MissionPanel")));
    EXPECT_FALSE(s.player.isActive(s.stage("startBtn")))
        << "the start button is hidden from the first frame";

    // The two waits straddle the opening time: still closed at 2.9 s, open at 3.1 s.
    s.player.advance(2.9f);
    EXPECT_FALSE(s.player.isActive(MainScene::kTutorial));
    s.player.advance(0.2f);
    ASSERT_TRUE(s.player.isActive(MainScene::kTutorial));
    // Read both pages, then dismiss.
    s.player.advance(2.2f);
    EXPECT_FALSE(s.player.isActive(MainScene::screen("MissionPanel")))
        << "the banner closes by itself";
    // Next does nothing while its page is still playing, though the tap itself still returns true,
    // so the waits of 2.2 s and 2.6 s must outlast the pages.
    ASSERT_TRUE(s.player.tap(MainScene::tutorial("NextBtn")));
    s.player.advance(2.6f);
    ASSERT_TRUE(s.player.tap(MainScene::tutorial("NextBtn")));
    s.player.advance(0.3f);
    ASSERT_TRUE(s.player.tap(MainScene::tutorial("OnBtn")));
    EXPECT_FALSE(s.player.isActive(MainScene::kTutorial));
    EXPECT_EQ(PlayerPrefs::getInt(ProgressKeys::kTutorialDone, 0), 1);

    ASSERT_TRUE(s.pickUp("Room0/ropeItem"));
    EXPECT_FALSE(s.player.isActive(s.stage("Room0/ropeItem")));
    EXPECT_TRUE(s.player.isActive(MainScene::slot(0) + "/ItemImg"));
    EXPECT_EQ(s.player.find(MainScene::slot(0) + "/ItemImg")->getComponent<Image>()->sprite,
              "icon:knot");

    ASSERT_TRUE(s.player.drag(MainScene::slot(0), s.stage("Room0/lockerSukima")));
    s.player.frames(1);
    EXPECT_FALSE(s.player.isActive(s.stage("Room0/lockerSukima")));
    EXPECT_TRUE(s.player.isActive(s.stage("Room0/RopeLocker")));
    EXPECT_TRUE(s.player.isActive(s.stage("Room0/ReadyText")));
    EXPECT_FALSE(s.player.isActive(MainScene::slot(0) + "/ItemImg"));
    EXPECT_TRUE(s.manager().crntItemList.empty());
    EXPECT_EQ(s.animator().currentStateName(0), "Sensei");
    // Layer 1 plays its own state at the same time as layer 0, so both are checked.
    EXPECT_EQ(s.animator().currentStateName(1), "LockerRamble");
    EXPECT_TRUE(s.player.isActive(MainScene::screen("OverRay"))) << "the ending blocks touches";

    s.player.advance(5.2f);
    EXPECT_EQ(s.manager().crntStagePtr()->crntRoomIndex, 1) << "the ending pages to the way home";
    // Makes 7.8 s since the drop, 5.2 + 2.6.
    s.player.advance(2.6f);
    EXPECT_TRUE(s.player.isActive("Panel/SafeArea/ClearPanel"));
    EXPECT_EQ(PlayerPrefs::getInt(ProgressKeys::clear(0), 0), 1);
    EXPECT_EQ(PlayerPrefs::getInt(ProgressKeys::complete(0), 0), 1);
    EXPECT_EQ(PlayerPrefs::getInt(ProgressKeys::kPlayOkStage, 0), 1);

    // At least once is enough here, as several taps share a sound such as "btn"; the id is printed
    // to tell which one was missing.
    for (const char* id : {"btn", "getitem", "openlocker", "pa", "hatena", "kirakira"})
        EXPECT_GE(s.sounds(id), 1) << id;
    EXPECT_EQ(s.sounds("openlocker"), 2) << "the drop, and the teacher opening the locker";
}

TEST(Stage0, AReplayAfterTheFirstClearKeepsTheTutorialClosed) {
    MainScene s;
    // Goes after the fixture, whose new Player brings a fresh store, and before start(), so the
    // stage begins as a replay.
    PlayerPrefs::setInt(ProgressKeys::kPlayOkStage, 1);
    s.start(0);
    // Twice the 3 s after which a fresh player would see the tutorial.
    s.player.advance(6);
    EXPECT_FALSE(s.player.isActive(MainScene::kTutorial));
    EXPECT_FALSE(s.player.isActive(s.stage("Room0/ropeItem/TapHint")));
}

TEST(Stage0, GapTapsOnlyReplayTheTrigger) {
    MainScene s;
    PlayerPrefs::setInt(ProgressKeys::kPlayOkStage, 1);
    s.start(0);
    s.player.advance(3.5f);  // the banner has gone
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(s.player.tap(s.stage("Room0/lockerSukima"))) << s.player.lastError();
        s.player.frames(2);
        EXPECT_EQ(s.animator().currentStateName(0), "Sukima");
        EXPECT_TRUE(s.player.isActive(s.stage("Room0/GapQuestion")));
        // Long enough for the state to fall back to Idle, so the next round's tap starts from
        // there too.
        s.player.advance(1.5f);
        EXPECT_EQ(s.animator().currentStateName(0), "Idle");
    }
    EXPECT_TRUE(s.player.isActive(s.stage("Room0/lockerSukima")));
    EXPECT_FALSE(s.player.isActive(s.stage("Room0/RopeLocker")));
    EXPECT_FALSE(s.player.isActive(s.stage("Room0/ReadyText")));
    EXPECT_TRUE(s.manager().crntItemList.empty());
    EXPECT_FALSE(s.player.isActive("Panel/SafeArea/ClearPanel"));
    // One sound for each of the three taps, so no tap was swallowed or counted twice.
    EXPECT_EQ(s.sounds("hatena"), 3);
}

// The drag hint: hidden 2.8 s, a 1.25 s glide to the gap, a rest, back home; 4.5 s a cycle.
TEST(Stage0, TheDragHintLoopsFromThePickUpAndADropMidGlideHidesItForGood) {
    MainScene s;
    PlayerPrefs::setInt(ProgressKeys::kPlayOkStage, 1);
    s.start(0);
    s.player.advance(3.5f);
    const std::string hint = s.stage("Room0/DragDropTutoObj");
    EXPECT_FALSE(s.player.isActive(hint)) << "no hint before the rope is in the bar";
    ASSERT_TRUE(s.pickUp("Room0/ropeItem"));
    // Read while the hint is still hidden, before its first glide, so this is the place it sets
    // out from.
    const Vec2 home = s.player.find(hint)->rectTransform().position();
    const Vec2 target = s.player.find(s.stage("Room0/DropTarget"))->rectTransform().position();

    struct Look {
        float at;  // seconds after the pick-up
        bool shown;
    };
    float now = 0;
    // Pairs of samples sit 0.1 s either side of each change: shown at 2.8 s, hidden at 4.5 s,
    // shown again at 4.5 + 2.8 = 7.3 s.
    for (Look look : {Look{2.7f, false}, Look{2.9f, true}, Look{4.4f, true}, Look{4.6f, false},
                      Look{7.2f, false}, Look{7.4f, true}}) {
        // The table holds times since the pick-up but advance() takes a step, so going from 2.7 to
        // 2.9 advances 0.2 s.
        s.player.advance(look.at - now);
        now = look.at;
        EXPECT_EQ(s.player.isActive(hint), look.shown) << "at " << look.at << " s";
    }
    s.player.advance(
        1.4f);  // 8.8 s: the second cycle rests on the gap (shown at 7.3 s, arrived at 8.55 s)
    EXPECT_NEAR(s.player.find(hint)->rectTransform().position().x, target.x, 0.02f);

    // Third cycle, mid-glide: drop the rope.
    s.player.advance(3.6f);  // 12.4 s: the third cycle glides (shown at 11.8 s)
    ASSERT_TRUE(s.player.isActive(hint));
    const Vec2 mid = s.player.find(hint)->rectTransform().position();
    // The margins on both sides prove the hint is between its ends, about 0.6 s into the 1.25 s
    // glide, and not resting at either.
    EXPECT_GT(mid.x, home.x + 0.05f);
    EXPECT_LT(mid.x, target.x - 0.05f);
    ASSERT_TRUE(s.player.drag(MainScene::slot(0), s.stage("Room0/lockerSukima")));
    s.player.frames(1);
    auto* group = s.player.find(hint)->getComponent<CanvasGroup>();
    EXPECT_EQ(group->alpha, 0.f) << "hidden at once";
    // 16 steps of 0.5 s cover 8 s, more than a whole 4.5 s cycle, so a loop that went on would
    // show the hint again.
    for (int i = 0; i < 16; ++i) {
        s.player.advance(0.5f);
        EXPECT_EQ(group->alpha, 0.f);
        // The third cycle ends at 13.5 s, about 1.1 s after the drop, and until then the object
        // may stay active with alpha 0. Step 3 ends 2 s after the drop, when it must be inactive.
        if (i >= 3) {
            EXPECT_FALSE(s.player.isActive(hint)) << "the loop ends after its current wait";
        }
    }
}

}  // namespace
}  // namespace tricklet
