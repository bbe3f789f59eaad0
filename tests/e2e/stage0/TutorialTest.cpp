// The how-to-play panel on stage 0: its pages, its replay and what its buttons store.
#include <gtest/gtest.h>

#include "game/core/ProgressKeys.h"
#include "game/panels/TutorialPanelCtrl.h"
#include "tests/e2e/stage0/MainSceneFixture.h"

namespace tricklet {
namespace {

struct TutorialOpen : MainScene {
    TutorialOpen() {
        start(0);
        player.advance(3.1f);
    }
    Animator& tutoAnim() { return *player.find(kTutorial)->getComponent<Animator>(); }
    bool shown(const std::string& part) { return player.isActive(tutorial(part)); }
    // Both pages through "next", to the end where replay and dismiss are offered.
    void toTheEnd() {
        player.advance(2.2f);
        player.tap(tutorial("NextBtn"));
        player.advance(2.6f);
        player.tap(tutorial("NextBtn"));
        player.advance(0.3f);
    }
};

TEST(Tutorial, StopsAtEachPageUntilNextThenOffersReplayAndDismiss) {
    TutorialOpen t;
    ASSERT_TRUE(t.player.isActive(MainScene::kTutorial));
    EXPECT_TRUE(t.shown("Caption1"));
    EXPECT_EQ(t.tutoAnim().speed, 1.f);
    ASSERT_TRUE(t.player.tap(MainScene::tutorial("NextBtn")));  // while playing: dimmed, inert
    EXPECT_EQ(t.tutoAnim().speed, 1.f);

    t.player.advance(2.2f);
    EXPECT_EQ(t.tutoAnim().speed, 0.f) << "the first page waits";
    t.player.advance(5);
    EXPECT_TRUE(t.shown("Caption1"));
    EXPECT_FALSE(t.shown("AgainBtn"));

    ASSERT_TRUE(t.player.tap(MainScene::tutorial("NextBtn")));
    EXPECT_EQ(t.tutoAnim().speed, 1.f);
    t.player.advance(2.6f);
    EXPECT_EQ(t.tutoAnim().speed, 0.f) << "the second page waits";
    EXPECT_TRUE(t.shown("Caption2"));

    ASSERT_TRUE(t.player.tap(MainScene::tutorial("NextBtn")));
    t.player.advance(0.3f);
    EXPECT_TRUE(t.shown("Caption3"));
    EXPECT_TRUE(t.shown("AgainBtn"));
    EXPECT_TRUE(t.shown("OnBtn"));
    EXPECT_FALSE(t.shown("NextBtn"));
    EXPECT_FALSE(t.shown("CloseBtn"));
    EXPECT_FALSE(PlayerPrefs::hasKey(ProgressKeys::kTutorialDone));

    // "Again" stores the key, starts over and offers a close button.
    ASSERT_TRUE(t.player.tap(MainScene::tutorial("AgainBtn")));
    t.player.frames(2);
    EXPECT_EQ(PlayerPrefs::getInt(ProgressKeys::kTutorialDone, 0), 1);
    EXPECT_TRUE(t.player.isActive(MainScene::kTutorial));
    EXPECT_TRUE(t.shown("Caption1"));
    EXPECT_TRUE(t.shown("NextBtn"));
    EXPECT_FALSE(t.shown("AgainBtn"));
    EXPECT_TRUE(t.shown("CloseBtn"));
    // Next twice and Again; the tap on Next while the first page played reached no live
    // button, so it made no sound either.
    EXPECT_EQ(t.sounds("btn"), 3);
}

TEST(Tutorial, ClosingOnStage0ShowsTheTapHintThreeSecondsLaterAndCloseStoresNothing) {
    TutorialOpen t;
    t.toTheEnd();
    ASSERT_TRUE(t.player.tap(MainScene::tutorial("AgainBtn")));
    t.player.frames(1);
    PlayerPrefs::deleteKey(ProgressKeys::kTutorialDone);

    ASSERT_TRUE(t.player.tap(MainScene::tutorial("CloseBtn")));
    EXPECT_FALSE(t.player.isActive(MainScene::kTutorial));
    EXPECT_FALSE(PlayerPrefs::hasKey(ProgressKeys::kTutorialDone)) << "closeBtn records nothing";

    const std::string hint = t.stage("Room0/ropeItem/TapHint");
    t.player.advance(2.9f);
    EXPECT_FALSE(t.player.isActive(hint));
    t.player.advance(0.2f);
    EXPECT_TRUE(t.player.isActive(hint));
    // The hint points at the rope and goes with it.
    ASSERT_TRUE(t.pickUp("Room0/ropeItem"));
    EXPECT_FALSE(t.player.isActive(hint));
}

TEST(Tutorial, DismissingStoresTheKeyAndTheTapHintFollows) {
    TutorialOpen t;
    t.toTheEnd();
    ASSERT_TRUE(t.player.tap(MainScene::tutorial("OnBtn")));
    EXPECT_EQ(PlayerPrefs::getInt(ProgressKeys::kTutorialDone, 0), 1);
    t.player.advance(3.1f);
    EXPECT_TRUE(t.player.isActive(t.stage("Room0/ropeItem/TapHint")));
}

}  // namespace
}  // namespace tricklet
