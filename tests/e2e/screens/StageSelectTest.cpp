// Title and stage select: which buttons open, stars, the completion rate in each language,
// locked taps, the way back, and a double tap on start.
#include <gtest/gtest.h>

#include "game/core/ProgressKeys.h"
#include "game/flow/StageSelectBtnCtrl.h"
#include "game/flow/SystemUIManager.h"
#include "game/fx/AudioManager.h"
#include "tests/e2e/screens/GameFixture.h"

namespace tricklet {
namespace {

// Checks the title and stage-select screens against stored progress, then the scene changes
// between them and into a stage. Most tests write PlayerPrefs first and call toSelect afterwards,
// because the screens read the store when they come up and a later write would not show. The
// transition tests instead count scene loads and log lines, to prove that overlapping requests end
// in a single load. The btn helper dereferences what it finds without a check, so its index must
// name an existing button, 0 to 19.
StageSelectBtnCtrl& btn(Game& g, int i) {
    return *g.player.find(Game::stageBtn(i))->getComponent<StageSelectBtnCtrl>();
}

TEST(StageSelect, TheDeveloperValue21OpensAllTwentyButtons) {
    Game g;
    // The stored value is the highest stage ID that is open, so 21 lies beyond the last button, ID
    // 19, and leaves none locked.
    PlayerPrefs::setInt(ProgressKeys::kPlayOkStage, 21);
    g.toSelect();
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(btn(g, i).thisBtn->interactable) << i;
        EXPECT_TRUE(g.player.isActive(Game::stageBtn(i) + "/Num")) << i;
    }
}

TEST(StageSelect, TheStarNeedsCompleteAndClearedButTheRateCountsCompleteAlone) {
    Game g;
    PlayerPrefs::setInt(ProgressKeys::kPlayOkStage, 5);
    PlayerPrefs::setInt(ProgressKeys::clear(2), 1);
    PlayerPrefs::setInt(ProgressKeys::complete(2), 1);
    PlayerPrefs::setInt(ProgressKeys::complete(4), 1);  // every game over seen, never cleared
    PlayerPrefs::setInt(ProgressKeys::clear(3), 1);     // cleared, endings still to find
    g.toSelect();
    EXPECT_TRUE(g.player.isActive(Game::stageBtn(2) + "/Star"));
    EXPECT_FALSE(g.player.isActive(Game::stageBtn(3) + "/Star"));
    EXPECT_FALSE(g.player.isActive(Game::stageBtn(4) + "/Star"));
    // Stages 2 and 4 are complete, and 2 of 20 is 10%. Stage 3 is cleared but not complete, so it
    // adds nothing.
    EXPECT_EQ(g.textOf(Game::select("RateBar/CompText")), "Complete Rate:10%");
    // The open range includes the stored value itself: with 5 stored, ID 5 can be played and ID 6
    // cannot.
    EXPECT_TRUE(btn(g, 5).thisBtn->interactable);
    EXPECT_FALSE(btn(g, 6).thisBtn->interactable);
}

TEST(StageSelect, ALockedButtonDoesNothingAndPlaysNothing) {
    Game g;
    g.toSelect();
    g.sounds().clear();
    // The tap itself must succeed, meaning the finger does reach the button; the lines below then
    // show that the locked button ignores it.
    ASSERT_TRUE(g.player.tap(Game::stageBtn(4)));
    g.player.advance(0.5f);
    EXPECT_EQ(g.sounds().count("btn"), 0);
    EXPECT_FALSE(g.player.isActive(Game::kFade));
    EXPECT_TRUE(g.player.isActive(Game::select("")));
    EXPECT_FALSE(g.player.logContains("loaded."));
}

// A start language and the text expected in front of the percentage.
struct RateCase {
    const char* language;
    const char* line;
};

class CompletionRateText : public ::testing::TestWithParam<RateCase> {};

TEST_P(CompletionRateText, ReadsTheSameOnTheTitleAndStageSelect) {
    Game g(GetParam().language);
    PlayerPrefs::setInt(ProgressKeys::complete(0), 1);
    PlayerPrefs::setInt(ProgressKeys::complete(1), 1);
    PlayerPrefs::setInt(ProgressKeys::complete(9), 1);
    // The title read the store before it was written: come back to it.
    g.toSelect();
    // Going back loads the title scene again, which makes it read the three keys written above.
    ASSERT_TRUE(g.player.tap(Game::select("Header/BackBtn")));
    g.player.advance(0.5f);
    g.player.frames(2);
    // Three complete stages out of twenty give 15%.
    const std::string expected = std::string(GetParam().line) + "15%";
    EXPECT_EQ(g.textOf(Game::title("RateBar/CompText")), expected);
    g.toSelect();
    EXPECT_EQ(g.textOf(Game::select("RateBar/CompText")), expected);
}

// German stands for a language without a text of its own and gets the English line; the three
// Chinese codes share one line.
INSTANTIATE_TEST_SUITE_P(Languages, CompletionRateText,
                         ::testing::Values(RateCase{"en", "Complete Rate:"},
                                           RateCase{"de", "Complete Rate:"},
                                           RateCase{"ja", "コンプリート率:"},
                                           RateCase{"zh", "关卡结局收集率:"},
                                           RateCase{"zh-Hans", "关卡结局收集率:"},
                                           RateCase{"zh-Hant", "关卡结局收集率:"}),
                         [](const auto& testCase) {
                             // Hyphens are not allowed in GoogleTest parameter names, so zh-Hant
                             // becomes zh_Hant.
                             std::string n = testCase.param.language;
                             for (char& c : n)
                                 if (c == '-') c = '_';
                             return n;
                         });

TEST(StageSelect, BackReachesTheTitleWithStageSelectHidden) {
    Game g;
    g.toSelect();
    g.sounds().clear();
    ASSERT_TRUE(g.player.tap(Game::select("Header/BackBtn")));
    EXPECT_EQ(g.sounds().count("btn"), 1);
    g.player.advance(0.5f);
    g.player.frames(2);
    EXPECT_EQ(SceneManager::activeScene()->name(), "Title");
    // Stage select hangs under SystemUIManager, which outlives scene loads, so loading the title
    // does not remove it; it has to be hidden explicitly.
    EXPECT_FALSE(g.player.isActive(Game::select("")));
    EXPECT_FALSE(g.player.isActive(Game::kFade));
    EXPECT_TRUE(g.player.isActive(Game::title("StartBtn")));
}

TEST(Title, ADoubleTapOnStartLoadsTheMainSceneOnce) {
    Game g;
    int mainLoads = 0;
    // The comparison yields 0 or 1, so the sum counts loads of Main and ignores other scenes.
    Subscription counting = SceneManager::sceneLoaded().subscribe(
        [&](const std::string& n) { mainLoads += n == "Main"; });
    // The position is worked out once, before the first tap, because the fade panel may cover the
    // button by the time of the second.
    const auto start = g.player.aimAt(Game::title("StartBtn"));
    ASSERT_TRUE(start);
    g.player.tapAt(*start);
    // Well inside the title's 0.3 s fade, so the second tap arrives while the first load is still
    // pending.
    g.player.advance(0.05f);
    g.player.tapAt(*start);  // the same spot, whatever now covers it
    g.player.advance(1.0f);
    counting.dispose();
    EXPECT_EQ(mainLoads, 1);
}

TEST(Title, ThePersistentManagersLiveOnceAcrossEveryLoad) {
    Game g;
    g.toSelect();
    g.play(0);
    g.player.tap(Game::screen("TopBar/MenuBtn"));
    g.player.tap(Game::panel("MenuPanel/StageSelectBtn"));
    g.player.advance(0.6f);
    g.player.frames(2);
    int systemUIs = 0, audios = 0;
    // A second copy of a manager would show up as another root here, so counting roots that carry
    // the component reveals duplicates left by a scene load.
    for (auto& root : SceneManager::keepAliveScene().roots()) {
        systemUIs += root->getComponent<SystemUIManager>() != nullptr;
        audios += root->getComponent<AudioManager>() != nullptr;
    }
    EXPECT_EQ(systemUIs, 1);
    EXPECT_EQ(audios, 1);
    EXPECT_EQ(g.player.find("SystemUIManager")->scene(), &SceneManager::keepAliveScene());
    // This test does not clear the sound record itself, so looping plays are added up across the
    // title, stage select and the stage.
    int loops = 0;
    for (const auto& play : g.sounds().plays()) loops += play.loop;
    EXPECT_EQ(loops, 1) << "the music started once, not again with each copy";
}

}  // namespace
}  // namespace tricklet

namespace tricklet {
namespace {

TEST(Transitions, ANewerRequestCancelsTheRunningOneWhereverItHasGot) {
    Game g;
    g.toSelect();
    auto* systemUI = SystemUIManager::Instance();
    int mainLoads = 0;
    // Subscribed after toSelect, so the load of Main that led from the title to stage select is
    // not counted.
    Subscription counting = SceneManager::sceneLoaded().subscribe(
        [&](const std::string& n) { mainLoads += n == "Main"; });
    systemUI->gotoStageWithFade(0);
    g.player.advance(0.1f);  // half faded out
    systemUI->gotoStageWithFade(0);
    // Now 0.2 s after the first request, when its fade-out would have run out, but only half way
    // through the second one's.
    g.player.advance(0.1f);
    EXPECT_EQ(mainLoads, 0) << "the first request never reached its load";
    g.player.advance(0.4f);
    g.player.frames(2);
    counting.dispose();
    EXPECT_EQ(mainLoads, 1);
    EXPECT_EQ(g.player.log().count("stage:0 loaded."), 1);
    EXPECT_FALSE(g.player.isActive(Game::kFade));
    EXPECT_FALSE(g.player.isActive(Game::select("")));
}

TEST(Transitions, AnIdBeyond21IsClampedAndEndsOnAScreenWithoutAStage) {
    Game g("en", {}, /*standIns*/ false);
    g.toSelect();
    SystemUIManager::Instance()->gotoStageWithFade(40);
    g.player.advance(0.5f);
    g.player.frames(2);
    EXPECT_TRUE(g.player.logContains("stage[22]は未実装です"));
    EXPECT_FALSE(g.player.isActive(Game::select("")));
    EXPECT_FALSE(g.player.isActive(Game::kFade));
}

}  // namespace
}  // namespace tricklet
