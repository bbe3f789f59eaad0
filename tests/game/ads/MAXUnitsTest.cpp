#include <gtest/gtest.h>

#include <cmath>

#include "game/ads/MAXInsteManager.h"
#include "game/ads/MAXRewardManager.h"
#include "tests/game/ads/AdsFixture.h"

namespace tricklet {
namespace {

enum class UnitKind { Interstitial, Rewarded };

class BackOffTest : public AdsFixture, public ::testing::WithParamInterface<UnitKind> {
  protected:
    bool interstitial() const { return GetParam() == UnitKind::Interstitial; }
    void fail() {
        interstitial() ? sdk().reportInterstitialLoadFailed() : sdk().reportRewardedLoadFailed();
    }
    void loaded() {
        interstitial() ? sdk().reportInterstitialLoaded() : sdk().reportRewardedLoaded();
    }
    void displayFailed() {
        interstitial() ? sdk().reportInterstitialDisplayFailed()
                       : sdk().reportRewardedDisplayFailed();
    }
    int loads() const {
        return player->ads().count(interstitial() ? "loadInterstitial" : "loadRewardedAd");
    }
    int retryAttempt() {
        return interstitial() ? ads().insteManager->retryAttempt
                              : ads().rewardManager->retryAttempt;
    }
    // Fails once and checks that the next load comes exactly `delay` seconds later.
    void failAndExpectReloadAfter(float delay) {
        // The baseline is read one frame after the failure, so a load made at once would slip into
        // it and the second check would fail. For a delay of 2 the clock runs 1.95 s with no load,
        // then 0.1 s more, in which exactly one must come.
        fail();
        player->frames(1);
        const int before = loads();
        player->advance(delay - 0.05f);
        EXPECT_EQ(loads(), before) << "reloaded before " << delay << " s";
        player->advance(0.1f);
        EXPECT_EQ(loads(), before + 1) << "no reload at " << delay << " s";
    }
};

TEST_P(BackOffTest, FailuresDoubleTheDelayUpTo64SecondsAndASuccessResetsIt) {
    bootReady();
    // The failures build on each other because no success is reported between rounds: the waits
    // are 2, 4, 8, 16, 32 and 64 s.
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        failAndExpectReloadAfter(static_cast<float>(std::pow(2.0, n)));
        EXPECT_EQ(retryAttempt(), n);
    }
    // After that the delay stays at 64 s, however long the failures go on (the tenth
    // would otherwise be ~17 minutes away, and every hint "out of stock" all that time).
    for (int n = 7; n <= 10; ++n) {
        SCOPED_TRACE(n);
        failAndExpectReloadAfter(64);
        // Only the delay is capped; the count itself goes on to 7, 8, 9 and 10.
        EXPECT_EQ(retryAttempt(), n);
    }
    loaded();
    player->frames(1);
    EXPECT_EQ(retryAttempt(), 0);
    failAndExpectReloadAfter(2);
}

TEST_P(BackOffTest, AFailureToDisplayReloadsAtOnceAndKeepsTheAttemptCount) {
    bootReady();
    fail();
    player->frames(1);
    // The load failure has already scheduled a retry 2 s away, so a load seen within the next
    // single frame must come from the display failure.
    ASSERT_EQ(retryAttempt(), 1);
    const int before = loads();
    displayFailed();
    player->frames(1);
    EXPECT_EQ(loads(), before + 1);
    EXPECT_EQ(retryAttempt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Units, BackOffTest,
                         ::testing::Values(UnitKind::Interstitial, UnitKind::Rewarded),
                         [](const auto& testCase) {
                             // The suffix replaces the numeric index in the test name, and gtest
                             // requires it to be unique and free of spaces.
                             return std::string(testCase.param == UnitKind::Interstitial
                                                    ? "Interstitial"
                                                    : "Rewarded");
                         });

class RewardedTest : public AdsFixture {
  protected:
    // Two counters tell a stored action from the one that replaces it.
    int firstRuns = 0, secondRuns = 0;
    void bootWithVideo() {
        bootReady();
        sdk().reportRewardedLoaded();
        player->frames(1);
        ads().ShowRectangle();  // the centred rectangle is up, as under a hint list
        ASSERT_TRUE(sdk().mrecVisible[ids().mrecAdUnitId]);
    }
};

TEST_F(RewardedTest, TheRewardRunsTheStoredActionOnceAfterHidingTheRectangle) {
    bootWithVideo();
    bool rectangleHiddenFirst = false;
    ads().ShowRewardedAd([&] {
        ++firstRuns;
        // Sampled inside the action, since a check after the frame could not tell which came
        // first.
        rectangleHiddenFirst = !sdk().mrecVisible[ids().mrecAdUnitId];
    });
    EXPECT_EQ(sdk().count("showRewardedAd " + ids().rewardedAdUnitId), 1);
    EXPECT_EQ(logCount("[MAX] ShowRewardedAd called."), 1);
    EXPECT_EQ(logCount("広告表示！"), 1);
    sdk().reportRewardedDisplayed();
    sdk().reportReward();
    player->frames(1);
    EXPECT_EQ(firstRuns, 1);
    EXPECT_TRUE(rectangleHiddenFirst);
    EXPECT_EQ(logCount("[MAX] OnRewarded called."), 1);
    // A second reward report finds nothing stored.
    sdk().reportReward();
    player->frames(1);
    EXPECT_EQ(firstRuns, 1);
    EXPECT_EQ(logCount("[MAX] OnRewarded called."), 2);
}

TEST_F(RewardedTest, AVideoClosedBeforeItsRewardRunsNothingHidesTheRectangleAndReloads) {
    bootWithVideo();
    ads().ShowRewardedAd([&] { ++firstRuns; });
    // Counted after the show request, so the extra load below belongs to the closing of the video.
    const int loads = sdk().count("loadRewardedAd");
    sdk().reportRewardedDisplayed();
    sdk().reportRewardedHidden();
    player->frames(1);
    EXPECT_EQ(firstRuns, 0);
    EXPECT_FALSE(sdk().mrecVisible[ids().mrecAdUnitId]);
    EXPECT_EQ(sdk().count("loadRewardedAd"), loads + 1);

    // The next request replaces the stored action: only the new one runs.
    sdk().reportRewardedLoaded();
    player->frames(1);
    ads().ShowRewardedAd([&] { ++secondRuns; });
    sdk().reportReward();
    player->frames(1);
    EXPECT_EQ(firstRuns, 0);
    EXPECT_EQ(secondRuns, 1);
}

TEST_F(RewardedTest, NoVideoInStockOpensTheNoStockPanel) {
    bootReady();
    // No loaded report was sent after booting, so there is no video to show and the action must
    // stay unrun.
    ads().ShowRewardedAd([&] { ++firstRuns; });
    EXPECT_EQ(noZaikoShown, 1);
    EXPECT_EQ(logCount("読み込めてません！"), 1);
    EXPECT_EQ(sdk().count("showRewardedAd"), 0);
    EXPECT_EQ(firstRuns, 0);
}

}  // namespace
}  // namespace tricklet
