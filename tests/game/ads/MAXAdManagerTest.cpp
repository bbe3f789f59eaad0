/*
 * Checks the ad manager against a fake SDK that records each call as a line of text: the order of
 * start-up, when an interstitial may show, the silent remote mode, consent, attribution and
 * survival across scene loads. Reports from the SDK reach the manager only when a frame runs, so
 * the tests report first, run a frame and then look. Interstitials depend on a count of
 * opportunities, the stage and a timer that restarts on closing; tables of cases step through
 * these conditions and through different time scales.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "game/ads/MAXInsteManager.h"
#include "tests/game/ads/AdsFixture.h"

namespace tricklet {
namespace {

using Pos = AdSdk::AdViewPosition;

TEST_F(AdsFixture, ReadySetsUpEveryUnitInOrderWithoutLoggingTheKeys) {
    boot();
    // Before the ready report only the key is set and the SDK started, in that order; no unit
    // exists yet.
    EXPECT_EQ(sdk().calls, (std::vector<std::string>{"setSdkKey", "initializeSdk"}));
    EXPECT_EQ(sdk().sdkKey, ids().sdkKey);
    EXPECT_FALSE(ads().LoadIsDone);
    EXPECT_TRUE(player->attribution().connects.empty());

    // Forgets the start calls, so the list below holds just what the ready report sets off.
    sdk().clearCalls();
    ready();
    // Both rectangles are created and at once hidden, while the banner is shown straight away. The
    // comparison is exact, so an extra call or another order fails.
    EXPECT_EQ(sdk().calls,
              (std::vector<std::string>{
                  "createBanner " + ids().bannerAdUnitId, "showBanner " + ids().bannerAdUnitId,
                  "createMRec " + ids().mrecAdUnitId, "hideMRec " + ids().mrecAdUnitId,
                  "createMRec " + ids().mrecBottomAdUnitId, "hideMRec " + ids().mrecBottomAdUnitId,
                  "loadInterstitial " + ids().interstitialAdUnitId,
                  "loadRewardedAd " + ids().rewardedAdUnitId}));
    EXPECT_EQ(sdk().positions[ids().bannerAdUnitId], Pos::BottomCenter);
    EXPECT_EQ(sdk().positions[ids().mrecAdUnitId], Pos::Centered);
    EXPECT_EQ(sdk().positions[ids().mrecBottomAdUnitId], Pos::BottomCenter);
    EXPECT_TRUE(sdk().bannerVisible[ids().bannerAdUnitId]);
    EXPECT_TRUE(ads().LoadIsDone);
    EXPECT_EQ(logCount("れくたん！"), 2);
    EXPECT_EQ(logCount("InitializeInterstitialAds!"), 1);
    EXPECT_EQ(logCount("InitializeRewardedAds!"), 1);

    ASSERT_EQ(player->attribution().connects.size(), 1u);
    EXPECT_EQ(player->attribution().connects[0].apiKey, Settings::current().attribution.apiKey);
    EXPECT_EQ(player->attribution().connects[0].store, AttributionSdk::AppStoreType::GooglePlay);

    // Goes through all that was logged since the player was made, so a key written at any point of
    // the start-up is found.
    for (const auto& line : player->log().lines()) {
        EXPECT_EQ(line.text.find(ids().sdkKey), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(Settings::current().attribution.apiKey), std::string::npos)
            << line.text;
    }
}

TEST_F(AdsFixture, NotificationsArriveInALaterFrameNotInsideTheCall) {
    boot();
    sdk().reportInitialized();
    // Still false right after the report: the manager hears of it in the next frame, which is why
    // ready() runs one.
    EXPECT_FALSE(ads().LoadIsDone);
    player->frames(1);
    EXPECT_TRUE(ads().LoadIsDone);
}

TEST_F(AdsFixture, ASecondReadyReportSetsNothingUpTwice) {
    bootReady();
    sdk().clearCalls();
    ready();
    EXPECT_TRUE(sdk().calls.empty());
    EXPECT_EQ(player->attribution().connects.size(), 1u);
}

// One row of the table: the conditions before the opportunities, then the outcome expected after
// them. countAfter is the manager's running count, which a refused opportunity leaves raised and
// an attempt to show sets back to 0.
struct Cadence {
    const char* name;
    int stage;
    float secondsBefore;
    int opportunities;
    bool loaded;
    int shows;
    int countAfter;
    int notLoadedLines;
};

// AdsFixture is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class CadenceTest : public AdsFixture, public ::testing::WithParamInterface<Cadence> {};

TEST_P(CadenceTest, OpportunitiesShowAnInterstitialOnlyWhenCountIntervalAndStageAllow) {
    const Cadence& c = GetParam();
    stage = c.stage;
    bootReady();
    if (c.loaded) {
        sdk().reportInterstitialLoaded();
        player->frames(1);
    }
    player->advance(c.secondsBefore);
    // No frame runs between the opportunities, so an interstitial shown by the first is still open
    // at the second.
    for (int i = 0; i < c.opportunities; ++i) ads().AddInsteCount();
    EXPECT_EQ(sdk().count("showInterstitial"), c.shows);
    // The line is logged for every attempt, including one that finds nothing loaded, hence the
    // sum.
    EXPECT_EQ(logCount("[MAX] ShowInterstitial called."), c.shows + c.notLoadedLines);
    EXPECT_EQ(ads().crntCount, c.countAfter);
    EXPECT_EQ(logCount("読み込めてません！"), c.notLoadedLines);
}

// The interval is 20 s, so 20.5 s is enough and 15 s is not. Stage 0 and stage -1 refuse even
// after 25 s, though the count goes on rising. In the row with two opportunities at 20.5 s, the
// first shows the ad and resets the count. The interval restarts only on closing, so the second
// tries as well, finds nothing loaded and logs that: one show, one such line, count 0.
INSTANTIATE_TEST_SUITE_P(
    Table, CadenceTest,
    ::testing::Values(Cadence{"stage0_never_counts_up", 0, 25, 3, true, 0, 3, 0},
                      Cadence{"no_stage_screen", -1, 25, 1, true, 0, 1, 0},
                      Cadence{"before_the_interval", 4, 15, 1, true, 0, 1, 0},
                      Cadence{"after_the_interval", 4, 20.5f, 1, true, 1, 0, 0},
                      Cadence{"the_next_opportunity_tries_again", 4, 20.5f, 2, true, 1, 0, 1},
                      Cadence{"not_loaded_still_resets_the_count", 4, 20.5f, 1, false, 0, 0, 1}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(AdsFixture, TheIntervalRestartsOnlyWhenAnInterstitialCloses) {
    stage = 2;
    bootReady();
    sdk().reportInterstitialLoaded();
    player->advance(20.5f);
    ads().AddInsteCount();
    ASSERT_EQ(sdk().count("showInterstitial"), 1);
    // Still showing: the clock has not restarted.
    EXPECT_GE(ads().crntInsteInterval, ads().insteInterval);

    // Cleared so that the single load after closing stands alone, and so that the show counts
    // below start again from 0.
    sdk().clearCalls();
    sdk().reportInterstitialHidden();
    player->frames(1);
    EXPECT_EQ(sdk().calls,
              (std::vector<std::string>{"loadInterstitial " + ids().interstitialAdUnitId}));
    EXPECT_LT(ads().crntInsteInterval, 0.1f);
    sdk().reportInterstitialLoaded();
    // 10 s after the close is too early, so the opportunity only raises the count to 1. Another
    // 10.5 s make 20.5 s, and the next opportunity shows the ad.
    player->advance(10);
    ads().AddInsteCount();
    EXPECT_EQ(sdk().count("showInterstitial"), 0);
    EXPECT_EQ(ads().crntCount, 1);
    player->advance(10.5f);
    ads().AddInsteCount();
    EXPECT_EQ(sdk().count("showInterstitial"), 1);
}

// The clock is advanced in real seconds while the interval is measured in game time. At scale 2,
// 9.5 s are 19 game seconds and 10.5 s are 21; at scale 0.5, 39 s are 19.5 and 41 s are 20.5.
struct Scale {
    float timeScale;
    float realBefore, realAfter;  // seconds on either side of the 20 s interval
};

class TimeScaleTest : public AdsFixture, public ::testing::WithParamInterface<Scale> {};

TEST_P(TimeScaleTest, BothTimersRunOnGameTime) {
    const Scale& s = GetParam();
    stage = 1;
    bootReady();
    sdk().reportInterstitialLoaded();
    player->frames(1);
    Time::setTimeScale(s.timeScale);
    player->advance(s.realBefore);
    ads().AddInsteCount();
    EXPECT_EQ(sdk().count("showInterstitial"), 0);
    // Advances only the difference, since realAfter counts from the same start as realBefore.
    player->advance(s.realAfter - s.realBefore);
    ads().AddInsteCount();
    EXPECT_EQ(sdk().count("showInterstitial"), 1);

    // The network check: every 3 s of game time.
    net().setOnline(false);
    // The check has been running through the advances above. Starting it from 0 puts the next one
    // exactly 3 game seconds away, between the 2.9 and the 3.1 tested here.
    ads().crntInternetInterval = 0;
    player->advance(2.9f / s.timeScale);
    EXPECT_FALSE(player->isActive("MAXAdManager/NoInternetPnl"));
    player->advance(0.2f / s.timeScale);
    EXPECT_TRUE(player->isActive("MAXAdManager/NoInternetPnl"));
}

INSTANTIATE_TEST_SUITE_P(Table, TimeScaleTest,
                         ::testing::Values(Scale{1, 19.5f, 20.5f}, Scale{2, 9.5f, 10.5f},
                                           Scale{0.5f, 39, 41}));

TEST_F(AdsFixture, RemoteModeSilencesBothRectangleShowsButNotTheHides) {
    bootReady();
    ads().IsRSMode = true;
    sdk().clearCalls();
    player->log();
    // The log already holds lines from the start-up, so silence is measured as an unchanged size.
    const int before = static_cast<int>(player->log().lines().size());
    ads().ShowRectangle();
    ads().ShowRectangleBottom();
    EXPECT_TRUE(sdk().calls.empty());
    EXPECT_EQ(static_cast<int>(player->log().lines().size()), before);

    ads().HideRectangle();
    ads().HideRectangleBottom();
    EXPECT_EQ(sdk().calls, (std::vector<std::string>{"hideMRec " + ids().mrecAdUnitId,
                                                     "hideMRec " + ids().mrecBottomAdUnitId}));
    EXPECT_EQ(logCount("[MAX] HideRectangle called."), 1);
    EXPECT_EQ(logCount("[MAX] HideRectangleBottom called."), 1);

    ads().IsRSMode = false;
    ads().ShowRectangle();
    ads().ShowRectangleBottom();
    EXPECT_TRUE(sdk().mrecVisible[ids().mrecAdUnitId]);
    EXPECT_TRUE(sdk().mrecVisible[ids().mrecBottomAdUnitId]);
    // Exactly one line each, from the calls just made, which confirms again that those in remote
    // mode logged nothing.
    EXPECT_EQ(logCount("[MAX] ShowRectangle called."), 1);
    EXPECT_EQ(logCount("[MAX] ShowRectangleBottom called."), 1);
}

TEST_F(AdsFixture, ShowBannerAsksForConsentFirst) {
    bootReady();
    // The start-up left the banner showing; it has to be hidden first, or the refusal below could
    // not be seen.
    ads().HideBanner();
    EXPECT_EQ(logCount("[MAX] HideBanner called."), 1);
    sdk().consent = false;
    ads().ShowBanner();
    // The call is logged even though consent is missing and the banner stays hidden.
    EXPECT_EQ(logCount("[MAX] ShowBanner called."), 1);
    EXPECT_FALSE(sdk().bannerVisible[ids().bannerAdUnitId]);
    sdk().consent = true;
    ads().ShowBanner();
    EXPECT_TRUE(sdk().bannerVisible[ids().bannerAdUnitId]);
}

TEST_F(AdsFixture, AttributionHearsEveryReturnFromTheBackgroundButNoDeparture) {
    bootReady();
    // One connect comes from the start-up, and each return adds one: 2 after the first, 3 after
    // the second. No frame is run, so the connect happens within setPaused(false).
    ASSERT_EQ(player->attribution().connects.size(), 1u);
    player->engine().setPaused(true);
    EXPECT_EQ(player->attribution().connects.size(), 1u);
    player->engine().setPaused(false);
    EXPECT_EQ(player->attribution().connects.size(), 2u);
    player->engine().setPaused(true);
    player->engine().setPaused(false);
    EXPECT_EQ(player->attribution().connects.size(), 3u);
    EXPECT_EQ(player->attribution().connects.back().store,
              AttributionSdk::AppStoreType::GooglePlay);
}

TEST_F(AdsFixture, TheManagerSurvivesSceneLoadsAndACopyRemovesItself) {
    bootReady();
    MAXAdManager* first = &ads();
    // A value the start-up would not give, to show that the old manager kept its state and was not
    // set up afresh.
    ads().crntCount = 2;
    // The scene brings its own manager, which has to give way to the one kept alive from the first
    // load.
    player->loadScene(scenePath());
    player->frames(2);
    EXPECT_EQ(MAXAdManager::Instance.get(), first);
    EXPECT_EQ(ads().crntCount, 2);
    // The manager's link to its panel must outlive the scene change as well, or it could not raise
    // the panel later.
    EXPECT_TRUE(ads().noInternetPnl);
    int managers = 0;
    // The survivor lives in the keep-alive scene and a leftover copy would be in the active one,
    // so the roots of both are counted.
    for (auto* root : {&SceneManager::keepAliveScene(), SceneManager::activeScene()})
        for (auto& o : root->roots())
            if (o->getComponent<MAXAdManager>()) ++managers;
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(sdk().count("initializeSdk"), 1);
}

}  // namespace
}  // namespace tricklet
