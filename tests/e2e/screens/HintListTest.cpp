// The in-game menu and the hint list: which hints are open, what a video and a watched
// hint do, the sound toggle, leaving through the menu, and the watched flags' lifetime.
#include <gtest/gtest.h>

#include "game/ads/AdManager.h"
#include "game/core/ProgressKeys.h"
#include "game/fx/AudioManager.h"
#include "tests/e2e/screens/GameFixture.h"
#include "tests/support/TempDir.h"

namespace tricklet {
namespace {

// Plays the hint list and the menu through taps on scene paths, with the fake ad SDK standing in
// for rewarded videos. A hint's path runs from openList() to a tap on its button, then
// watchVideo() to report the video's events, after which the hint panel shows the text. Watched
// flags live as long as one Game, while preferences live in the data folder, so the restart tests
// build two Games one after the other on the same TempDir.
std::string list(const std::string& p) {
    return Game::panel("HintListPanel/" + p);
}
// Neither lookup is checked for null, so the main scene must be loaded and `i` must name a button
// it has: 0, 1 or 2 in these tests.
GetHintBtnCtrl& hintBtn(Game& g, int i) {
    return *g.player.find(list("HintBtn" + std::to_string(i)))->getComponent<GetHintBtnCtrl>();
}
void openList(Game& g) {
    ASSERT_TRUE(g.player.tap(Game::screen("TopBar/HintBtn"))) << g.player.lastError();
}
// A rewarded video watched to its reward.
void watchVideo(Game& g) {
    // Call it after the tap that asked for the video. The reward is reported between display and
    // closing, and the two frames let the game act on it before a test looks at the panels.
    g.sdk().reportRewardedDisplayed();
    g.sdk().reportReward();
    g.sdk().reportRewardedHidden();
    g.player.frames(2);
}

// Closes the hint list and goes back to stage select through the menu, as a player would.
void backToStageSelect(Game& g) {
    // The list must be open with no hint panel over it. A failed ASSERT only leaves this helper,
    // so callers wrap it in ASSERT_NO_FATAL_FAILURE to end the test as well. The wait at the end
    // is the same as in Game::play().
    ASSERT_TRUE(g.player.tap(list("CloseBtn")));
    ASSERT_TRUE(g.player.tap(Game::screen("TopBar/MenuBtn")));
    ASSERT_TRUE(g.player.tap(Game::panel("MenuPanel/StageSelectBtn")));
    g.player.advance(0.5f);
    g.player.frames(2);
}

TEST(HintList, AFreshRunOnStage5OffersOnlyTheFirstHintBehindAVideo) {
    Game g;
    // Reported before play starts, so a missing video cannot be the reason the locked hint below
    // asks for none.
    g.sdk().reportRewardedLoaded();
    g.openAndPlay(5);
    openList(g);
    ASSERT_TRUE(g.player.isActive(list("")));
    EXPECT_TRUE(hintBtn(g, 0).thisBtn->interactable);
    EXPECT_TRUE(g.player.isActive(list("HintBtn0/AdImg")));
    EXPECT_FALSE(g.player.isActive(list("HintBtn0/HintTextCenter")));
    for (int i : {1, 2}) {
        EXPECT_FALSE(hintBtn(g, i).thisBtn->interactable) << i;
        EXPECT_EQ(hintBtn(g, i).buttonImg->color, hintBtn(g, i).deactiveCol) << i;
    }
    // The tap itself succeeds, as the button is there to be hit; the missing SDK call and log line
    // show that its handler did not run.
    ASSERT_TRUE(g.player.tap(list("HintBtn1")));
    EXPECT_EQ(g.sdkCalls("showRewardedAd"), 0) << "a locked hint ignores the tap";
    EXPECT_FALSE(g.player.logContains("gethintbtn clicked"));
}

// Button indices start at 0, so two hints use HintBtn0 and HintBtn1, and HintBtn2 is the one
// hidden.
TEST(HintList, Stage3HasTwoHintsSoItsThirdButtonIsHidden) {
    Game g;
    g.openAndPlay(3);
    openList(g);
    EXPECT_TRUE(g.player.isActive(list("HintBtn1")));
    EXPECT_FALSE(g.player.isActive(list("HintBtn2")));
}

// No reportRewardedLoaded() here, which is what leaves the game without a video. The flags are
// read from AdManager as well, since a closed hint panel alone would not show that nothing was
// unlocked.
TEST(HintList, WithNoVideoReadyTheNoStockPanelOpensAndTheHintStaysLocked) {
    Game g;
    g.openAndPlay(5);
    openList(g);
    ASSERT_TRUE(g.player.tap(list("HintBtn0")));
    g.player.frames(1);
    ASSERT_TRUE(g.player.isActive(Game::panel("NoZaikoPanel")));
    EXPECT_FALSE(g.player.isActive(Game::panel("HintPanel")));
    EXPECT_EQ(AdManager::Instance()->GetHintList(5), (std::vector<bool>{false, false, false}));
    ASSERT_TRUE(g.player.tap(Game::panel("NoZaikoPanel/CloseBtn")));
    EXPECT_FALSE(g.player.isActive(Game::panel("NoZaikoPanel")));
}

TEST(HintList, ClosingItDuringPlayChangesNoAd) {
    Game g;
    g.openAndPlay(5);
    openList(g);
    // Counted after the list has opened, so calls made by starting the stage or opening the list
    // do not matter; any SDK call on closing changes the total.
    const size_t calls = g.sdk().calls.size();
    ASSERT_TRUE(g.player.tap(list("CloseBtn")));
    EXPECT_FALSE(g.player.isActive(list("")));
    EXPECT_EQ(g.sdk().calls.size(), calls);
}

TEST(HintFlags, SurviveAReplayAndStageSelectButNotARestartAndStayWithTheirStage) {
    TempDir data;
    {
        // The inner block ends the first run before the second Game opens the same folder; `data`
        // is declared outside it so that the folder outlasts both.
        Game g("en", data.path());
        g.sdk().reportRewardedLoaded();
        g.openAndPlay(5);
        openList(g);
        ASSERT_TRUE(g.player.tap(list("HintBtn0")));
        watchVideo(g);
        ASSERT_TRUE(g.player.isActive(Game::panel("HintPanel")));
        EXPECT_EQ(g.textOf(Game::panel("HintPanel/HintText")), "Find the way to open the locker.");

        // Back to stage select and into stage 5 again: hint 0 opens without a video.
        ASSERT_TRUE(g.player.tap(Game::panel("HintPanel/OkBtn")));
        ASSERT_NO_FATAL_FAILURE(backToStageSelect(g));
        // Stage 6 can be tapped because openAndPlay() stored every stage as open. Its second hint
        // must be locked although stage 5's first was watched.
        g.play(6);
        openList(g);
        EXPECT_TRUE(g.player.isActive(list("HintBtn0/AdImg"))) << "stage 6 has its own hints";
        EXPECT_FALSE(hintBtn(g, 1).thisBtn->interactable);
        ASSERT_NO_FATAL_FAILURE(backToStageSelect(g));
        g.play(5);
        openList(g);
        EXPECT_TRUE(g.player.isActive(list("HintBtn0/HintTextCenter")));
        // Counted just before the tap, so the check below compares only what this tap asks for: a
        // watched hint opens at once with no further video.
        const int videos = g.sdkCalls("showRewardedAd");
        ASSERT_TRUE(g.player.tap(list("HintBtn0")));
        EXPECT_TRUE(g.player.isActive(Game::panel("HintPanel")));
        EXPECT_EQ(g.sdkCalls("showRewardedAd"), videos);
    }
    // A new run of the game, on the same store: progress stays, hints do not.
    Game g("en", data.path());
    // toSelect() and play() are used instead of openAndPlay(), which would write the progress
    // again; stage 5 opens here only because the first run's progress was kept.
    g.toSelect();
    g.play(5);
    openList(g);
    EXPECT_TRUE(g.player.isActive(list("HintBtn0/AdImg")));
    EXPECT_FALSE(hintBtn(g, 1).thisBtn->interactable);
}

struct HintLanguageCase {
    const char* language;
    const char* text;
};

class HintLanguage : public ::testing::TestWithParam<HintLanguageCase> {};

// The text checked is the second hint's, which is locked until the first has been watched. One
// video is used up on the way, so another is reported as loaded before the second tap, and the
// closed no-stock panel confirms it was ready.
TEST_P(HintLanguage, FollowsTheTableRule) {
    Game g(GetParam().language);
    g.sdk().reportRewardedLoaded();
    g.openAndPlay(3);
    openList(g);
    ASSERT_TRUE(g.player.tap(list("HintBtn0")));
    watchVideo(g);
    ASSERT_TRUE(g.player.tap(Game::panel("HintPanel/OkBtn")));
    g.sdk().reportRewardedLoaded();
    g.player.frames(1);
    ASSERT_TRUE(g.player.tap(list("HintBtn1")));
    EXPECT_FALSE(g.player.isActive(Game::panel("NoZaikoPanel")));
    watchVideo(g);
    EXPECT_EQ(g.textOf(Game::panel("HintPanel/HintText")), GetParam().text);
}

// Both zh-Hans and zh-Hant expect the same Chinese text, while a bare "zh" matches neither and
// gets the English one.
INSTANTIATE_TEST_SUITE_P(Languages, HintLanguage,
                         ::testing::Values(HintLanguageCase{"ja", "犬を無視して食べ続けよう"},
                                           HintLanguageCase{"en", "Keep ignoring the dog."},
                                           HintLanguageCase{"zh-Hans", "继续忽略了狗。"},
                                           HintLanguageCase{"zh-Hant", "继续忽略了狗。"},
                                           HintLanguageCase{"zh", "Keep ignoring the dog."}),
                         [](const auto& testCase) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "zh-Hans" becomes "zh_Hans".
                             std::string n = testCase.param.language;
                             for (char& c : n)
                                 if (c == '-') c = '_';
                             return n;
                         });

TEST(Menu, TheSoundButtonTogglesTheIconAndTheStoredSetting) {
    Game g;
    g.openAndPlay(5);
    ASSERT_TRUE(g.player.tap(Game::screen("TopBar/MenuBtn")));
    const std::string icon = Game::panel("MenuPanel/SoundBtn/Icon");
    EXPECT_EQ(g.image(icon)->sprite, "icon:speaker_high_volume");
    ASSERT_TRUE(g.player.tap(Game::panel("MenuPanel/SoundBtn")));
    EXPECT_EQ(g.image(icon)->sprite, "icon:muted_speaker");
    EXPECT_FALSE(AudioManager::Instance()->soundIsOn);
    // The default is the opposite of the expected value, here and in the last check, so a setting
    // that was never stored fails instead of passing by its default.
    EXPECT_EQ(PlayerPrefs::getInt(ProgressKeys::kSoundOn, 1), 0);
    ASSERT_TRUE(g.player.tap(Game::panel("MenuPanel/SoundBtn")));
    EXPECT_EQ(g.image(icon)->sprite, "icon:speaker_high_volume");
    EXPECT_EQ(PlayerPrefs::getInt(ProgressKeys::kSoundOn, 0), 1);
}

TEST(Menu, SoundOffSurvivesARestartAndTheMenuShowsIt) {
    TempDir data;
    {
        Game g("en", data.path());
        g.openAndPlay(0);
        ASSERT_TRUE(g.player.tap(Game::screen("TopBar/MenuBtn")));
        ASSERT_TRUE(g.player.tap(Game::panel("MenuPanel/SoundBtn")));
    }
    // Built only after the first Game is gone, so the muted icon must come from the stored setting
    // and not from an AudioManager still alive.
    Game g("en", data.path());
    g.toSelect();
    g.play(0);
    ASSERT_TRUE(g.player.tap(Game::screen("TopBar/MenuBtn")));
    EXPECT_EQ(g.image(Game::panel("MenuPanel/SoundBtn/Icon"))->sprite, "icon:muted_speaker");
}

TEST(Menu, LeavingForStageSelectCountsTowardsTheInterstitial) {
    Game g;
    g.openAndPlay(5);
    // insteCount() also resets the interval timer, so no interstitial falls due and clears the
    // count. The new count is read right after the tap, before the fade: leaving counts at once,
    // not when stage select appears.
    const int counted = g.insteCount();
    ASSERT_TRUE(g.player.tap(Game::screen("TopBar/MenuBtn")));
    ASSERT_TRUE(g.player.tap(Game::panel("MenuPanel/StageSelectBtn")));
    EXPECT_EQ(g.max().crntCount, counted + 1);
    g.player.advance(0.5f);
    g.player.frames(2);
    EXPECT_TRUE(g.player.isActive(Game::select("")));
}

TEST(Menu, TheHintButtonOpensTheListOverTheMenu) {
    Game g;
    g.openAndPlay(5);
    ASSERT_TRUE(g.player.tap(Game::screen("TopBar/MenuBtn")));
    ASSERT_TRUE(g.player.tap(Game::panel("MenuPanel/HintBtn")));
    EXPECT_TRUE(g.player.logContains("getHintBtn"));
    EXPECT_TRUE(g.player.isActive(list("")));
    // The menu stays active beneath the list; opening hints from here does not close it.
    EXPECT_TRUE(g.player.isActive(Game::panel("MenuPanel")));
}

}  // namespace
}  // namespace tricklet
