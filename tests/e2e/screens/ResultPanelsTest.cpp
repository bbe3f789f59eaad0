// The clear and game-over panels on the stages whose ends matter: the last stage, stage 0,
// the review stages; their captions by language, their ads and their buttons.
#include <gtest/gtest.h>

#include "game/ads/AdManager.h"
#include "game/core/ProgressKeys.h"
#include "tests/e2e/screens/GameFixture.h"
#include "tests/e2e/support/CardLayout.h"
#include "tests/support/fakes/FakeReviewService.h"
#include "tests/support/fakes/FakeUrlOpener.h"

namespace tricklet {
namespace {

// Plays stages to a forced ending through the Game fixture and checks what the result panels then
// show, play and store, and what they ask of the ad, review and link services. The usual path is
// to seed any stored progress, open a stage, note the running counters, end the stage with
// clearStage or gameOver, and compare against the noted values, so calls made while the stage
// started do not matter. Follow-ups that come about 2 s after a clear are pinned by looking just
// before and just after that moment. Stage numbers are zero-based IDs, so 19 is the last of
// twenty.
TEST(ClearPanel, TheFirstClearOfTheLastStageLeadsToTheAllClearPanelAndCountsNothing) {
    Game g;  // first: the fake goes into the game's own runtime
    FakeUrlOpener::Installed urls;
    g.openAndPlay(19);
    const int mrecs = g.sdkCalls("showMRec"), counted = g.insteCount();
    g.sounds().clear();
    g.clearStage();
    ASSERT_TRUE(g.player.isActive(Game::panel("ClearPanel")));
    EXPECT_TRUE(g.player.logContains("isClearFirstTime stage19"));
    EXPECT_FALSE(g.player.isActive(Game::panel("ClearPanel/NextBtn")));
    EXPECT_EQ(g.sdkCalls("showMRec"), mrecs);
    EXPECT_EQ(g.insteCount(), counted);
    EXPECT_EQ(PlayerPrefs::getInt(ProgressKeys::kReviewed, 0), 0)
        << "no review check on the last stage";
    // The all-clear panel comes with a delay: counted from the return of clearStage, it must still
    // be hidden at 1.9 s and be up at 2.1 s.
    g.player.advance(1.9f);
    EXPECT_FALSE(g.player.isActive(Game::panel("AllClearPanel")));
    g.player.advance(0.2f);
    ASSERT_TRUE(g.player.isActive(Game::panel("AllClearPanel")));
    EXPECT_EQ(g.sounds().count("congratu"), 1);

    // No app promoted yet: OK goes straight to stage select and opens nothing.
    ASSERT_TRUE(g.player.tap(Game::panel("AllClearPanel/OkBtn")));
    g.player.advance(0.5f);
    g.player.frames(2);
    EXPECT_TRUE(urls.fake->opened.empty());
    EXPECT_TRUE(g.player.isActive(Game::select("")));
}

TEST(ClearPanel, TheAllClearButtonOpensThePromotedAppsStorePage) {
    Game g;  // first: the fake goes into the game's own runtime
    FakeUrlOpener::Installed urls;
    AdManager::Instance()->storeURL = "https://example.org/app";
    g.openAndPlay(19);
    g.clearStage();
    g.player.advance(2.1f);
    ASSERT_TRUE(g.player.tap(Game::panel("AllClearPanel/OkBtn")));
    // An assertion rather than an expectation, because the next line indexes opened[0] and would
    // read past the end of an empty list.
    ASSERT_EQ(urls.fake->opened.size(), 1u);
    EXPECT_EQ(urls.fake->opened[0], "https://example.org/app");
}

TEST(ClearPanel, ALaterClearOfTheLastStageOffersRetryAndStageSelectWithTheAds) {
    Game g;
    // Stored before the stage is played, this key makes the coming clear a repeat, so the panel
    // takes the ordinary path with ads instead of leading to the all-clear panel.
    PlayerPrefs::setInt(ProgressKeys::clear(19), 1);
    g.openAndPlay(19);
    const int mrecs = g.sdkCalls("showMRec"), counted = g.insteCount();
    g.clearStage();
    // No next stage after the last: the two others close up under the title.
    expectCardHolds(g.player, Game::panel("ClearPanel"), {"RetryBtn", "StageSelectBtn"});
    EXPECT_EQ(g.sdkCalls("showMRec"), mrecs + 1);
    EXPECT_EQ(g.insteCount(), counted + 1);
    // Well past the 2 s after which a first clear brings the all-clear panel, so its absence is
    // not a matter of looking too early.
    g.player.advance(3);
    EXPECT_FALSE(g.player.isActive(Game::panel("AllClearPanel")));
}

// One row of the caption table: the stage ID to clear, the language the game starts in, and the
// exact label the retry button must then carry.
struct CaptionCase {
    int stage;
    const char* language;
    const char* caption;
};

class RetryCaption : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(RetryCaption, FollowsTheStageAndTheLanguage) {
    const auto& c = GetParam();
    Game g(c.language);
    g.openAndPlay(c.stage);
    g.clearStage();
    EXPECT_EQ(g.textOf(Game::panel("ClearPanel/RetryBtn/Label")), c.caption);
    const auto retry = g.player.find(Game::panel("ClearPanel/RetryBtn"))->rectTransform().size();
    const auto next = g.player.find(Game::panel("ClearPanel/NextBtn"))->rectTransform().size();
    // The comparison works in both directions: the sizes must match on stage 0 and must differ on
    // stage 5, so a change that gives both stages the same layout fails one of the rows.
    EXPECT_EQ(retry == next, c.stage == 0) << "only stage 0's retry takes the next button's size";
}

// On stage 5 the caption depends on the language: Japanese and English invite the player to look
// for other endings, while zh-Hant keeps the plain retry text that stage 0 has in Chinese.
INSTANTIATE_TEST_SUITE_P(
    Stages, RetryCaption,
    ::testing::Values(CaptionCase{0, "en", "Retry"}, CaptionCase{0, "ja", "もう一度"},
                      CaptionCase{0, "zh-Hans", "重试"}, CaptionCase{0, "zh", "重试"},
                      CaptionCase{5, "ja", "他の結果も見る"},
                      CaptionCase{5, "en", "See other endings"}, CaptionCase{5, "zh-Hant", "重试"}),
    [](const auto& testCase) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so the
        // hyphen of a language code is replaced: stage 0 with zh-Hans becomes stage0_zh_Hans.
        std::string n =
            "stage" + std::to_string(testCase.param.stage) + "_" + testCase.param.language;
        for (char& ch : n)
            if (ch == '-') ch = '_';
        return n;
    });

// Showing the rectangle and counting towards an interstitial are separate: here showMRec rises by
// one while insteCount stays put. The clear panel's side of the rule is checked in JourneyTest,
// where stage 0 is cleared.
TEST(GameOverPanel, Stage0NeverCountsTowardsAnInterstitialOnEitherPanel) {
    Game g;
    g.openAndPlay(0);
    const int counted = g.insteCount(), mrecs = g.sdkCalls("showMRec");
    g.gameOver(-1);
    ASSERT_TRUE(g.player.isActive(Game::panel("GameOverPanel")));
    EXPECT_EQ(g.sdkCalls("showMRec"), mrecs + 1);
    EXPECT_EQ(g.insteCount(), counted);
}

// A stage ID and whether its first clear on a fresh store must schedule the review request.
struct ReviewCase {
    int stage;
    bool scheduled;
};

class ReviewRequest : public ::testing::TestWithParam<ReviewCase> {};

TEST_P(ReviewRequest, IsScheduledOnceForAClearOfStage13To18) {
    Game g;  // first: the fake goes into the game's own runtime
    FakeReviewService::Installed review;
    g.openAndPlay(GetParam().stage);
    const int mrecs = g.sdkCalls("showMRec"), counted = g.insteCount();
    g.clearStage();
    const bool scheduled = GetParam().scheduled;
    // The key is written at the clear itself, about 2 s before the review service is first called,
    // so it records that a request was scheduled, not that one succeeded.
    EXPECT_EQ(PlayerPrefs::getInt(ProgressKeys::kReviewed, 0), scheduled ? 1 : 0);
    EXPECT_EQ(g.sdkCalls("showMRec"), mrecs + (scheduled ? 0 : 1))
        << "the review takes the rectangle's place";
    EXPECT_EQ(g.insteCount(), counted + 1) << "the result still counts";
    // Brackets the 2 s wait, as for the all-clear panel; the three extra frames give the request
    // and the launch that follows it time to run.
    g.player.advance(1.9f);
    EXPECT_TRUE(review.fake->calls.empty());
    g.player.advance(0.2f);
    g.player.frames(3);
    // The order matters: the launch comes second and carries the info handed back by the request,
    // seen here as fake-info.
    if (scheduled)
        EXPECT_EQ(review.fake->calls,
                  (std::vector<std::string>{"requestReviewFlow", "launchReviewFlow fake-info"}));
    else
        EXPECT_TRUE(review.fake->calls.empty());

    // Clearing it again is a plain result: the key is already written.
    ASSERT_TRUE(g.player.tap(Game::panel("ClearPanel/RetryBtn")));
    g.player.advance(0.5f);
    g.player.frames(2);
    // Noted afresh after the retry, since the first clear has already moved both numbers by
    // amounts that depend on the row.
    const int mrecsAfter = g.sdkCalls("showMRec");
    const size_t callsAfter = review.fake->calls.size();
    g.clearStage();
    EXPECT_EQ(g.sdkCalls("showMRec"), mrecsAfter + 1);
    g.player.advance(2.5f);
    EXPECT_EQ(review.fake->calls.size(), callsAfter);
}

// The rows sit on the edges of the range: 12 is the last stage without a request, 13 the first
// with one and 18 the last. Stage 19 is covered by the all-clear test above.
INSTANTIATE_TEST_SUITE_P(Stages, ReviewRequest,
                         ::testing::Values(ReviewCase{5, false}, ReviewCase{12, false},
                                           ReviewCase{13, true}, ReviewCase{18, true}),
                         [](const auto& testCase) {
                             return "stage" + std::to_string(testCase.param.stage);
                         });

// Stage 14 is inside the review range, so the request does go out and fails. The key stays at 1
// afterwards, and that stored key is what keeps a later clear from asking again.
TEST(ReviewRequestFailure, AnErrorEndsTheSequenceWithoutLaunchingAndIsNotRetried) {
    Game g;  // first: the fake goes into the game's own runtime
    FakeReviewService::Installed review;
    review.fake->requestError = 7;
    g.openAndPlay(14);
    g.clearStage();
    g.player.advance(2.2f);
    g.player.frames(3);
    EXPECT_EQ(review.fake->calls, std::vector<std::string>{"requestReviewFlow"});
    EXPECT_EQ(PlayerPrefs::getInt(ProgressKeys::kReviewed, 0), 1);
}

TEST(ReviewRequestSuppressed, NotWhileTheInterstitialCounterCouldShowOne) {
    Game g;  // first: the fake goes into the game's own runtime
    FakeReviewService::Installed review;
    AdManager::Instance()->crntCount = 0;  // any value of 0 or more
    // Stage 15 would normally schedule a review, so the counter set above is the one thing holding
    // it back. The key stays 0, which means the suppressed request has not been marked as made.
    g.openAndPlay(15);
    g.clearStage();
    g.player.advance(2.5f);
    EXPECT_EQ(PlayerPrefs::getInt(ProgressKeys::kReviewed, 0), 0);
    EXPECT_TRUE(review.fake->calls.empty());
}

// Traced on stage 4 with its two endings: ending 0 leaves one to find, so no badge; ending 1
// completes the set and shows it; ending 1 again adds nothing new, so the badge stays away.
TEST(GameOverPanel, TheCompleteBadgeShowsOnlyForTheEndingThatCompletesTheStage) {
    Game g;
    g.openAndPlay(4);  // two game-over endings
    g.gameOver(0);
    EXPECT_FALSE(g.player.isActive(Game::panel("GameOverPanel/CompleteWrap")));
    const std::vector<std::string> buttons{"RetryBtn", "HintBtn", "StageSelectBtn"};
    expectCardHolds(g.player, Game::panel("GameOverPanel"), buttons, {"CompleteWrap"});
    ASSERT_TRUE(g.player.tap(Game::panel("GameOverPanel/RetryBtn")));
    g.player.advance(0.5f);
    g.player.frames(2);
    g.gameOver(1);
    EXPECT_TRUE(g.player.isActive(Game::panel("GameOverPanel/CompleteWrap")));
    // The same layout check as before, now with the badge visible, so the buttons are verified in
    // both states of the card.
    expectCardHolds(g.player, Game::panel("GameOverPanel"), buttons, {"CompleteWrap"});
    ASSERT_TRUE(g.player.tap(Game::panel("GameOverPanel/RetryBtn")));
    g.player.advance(0.5f);
    g.player.frames(2);
    g.gameOver(1);
    EXPECT_FALSE(g.player.isActive(Game::panel("GameOverPanel/CompleteWrap")))
        << "already complete";
}

TEST(GameOverPanel, RetryCoversTheScreenIn02sAndRestartsTheStageInItsFirstRoom) {
    Game g;
    g.openAndPlay(3);
    g.manager().crntStagePtr()->crntRoomIndex = 0;
    g.gameOver(0);
    g.sounds().clear();
    ASSERT_TRUE(g.player.tap(Game::panel("GameOverPanel/RetryBtn")));
    EXPECT_EQ(g.sounds().count("btn"), 1);
    EXPECT_FALSE(g.player.isActive(Game::panel("GameOverPanel")));
    EXPECT_TRUE(g.player.isActive(Game::kFade));
    // Just past the 0.2 s fade-out, plus a frame for the reload. The screen is covered at that
    // moment, so the player does not see the stage being swapped.
    g.player.advance(0.22f);
    g.player.frames(1);
    // One line from openAndPlay and one from the retry.
    EXPECT_EQ(g.player.log().count("stage:3 loaded."), 2);
    EXPECT_TRUE(g.manager().crntItemList.empty());
    EXPECT_FALSE(g.player.isActive(Game::panel("GameOverPanel")));
    g.player.advance(0.22f);
    EXPECT_FALSE(g.player.isActive(Game::kFade));
}

TEST(GameOverPanel, TheHintButtonSwapsTheRectangleForTheListAndClosingBringsItBack) {
    Game g;
    g.openAndPlay(5);
    g.gameOver(0);
    // Taken after the game over, so the rectangle shown with the panel itself is not mistaken for
    // the one that must return when the list closes.
    const int hides = g.sdkCalls("hideMRec"), shows = g.sdkCalls("showMRec"),
              banners = g.sdkCalls("hideBanner");
    g.sounds().clear();
    ASSERT_TRUE(g.player.tap(Game::panel("GameOverPanel/HintBtn")));
    // Exactly one sound for the tap: if the hint button played its own as well, the player would
    // hear it twice.
    EXPECT_EQ(g.sounds().count("btn"), 1) << "the list plays it";
    EXPECT_TRUE(g.player.isActive(Game::panel("HintListPanel")));
    EXPECT_TRUE(g.player.isActive(Game::panel("GameOverPanel")));
    EXPECT_EQ(g.sdkCalls("hideMRec"), hides + 1);
    ASSERT_TRUE(g.player.tap(Game::panel("HintListPanel/CloseBtn")));
    EXPECT_EQ(g.sdkCalls("showMRec"), shows + 1);
    EXPECT_EQ(g.sdkCalls("hideBanner"), banners + 1);
}

}  // namespace
}  // namespace tricklet
