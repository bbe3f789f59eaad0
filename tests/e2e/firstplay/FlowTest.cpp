// What a first-time player met between the screens: a run started on one stage, a damaged
// unlocked-stage value, the banner on stage select and a hint video that ends late.
#include <gtest/gtest.h>

#include "engine/settings/Settings.h"
#include "game/ads/AdManager.h"
#include "game/core/ProgressKeys.h"
#include "game/flow/PreLoad.h"
#include "game/flow/SystemUIManager.h"
#include "tests/e2e/screens/GameFixture.h"

namespace tricklet {
namespace {

bool bannerShown(Game& g) {
    return g.sdk().bannerVisible[Settings::current().ads.bannerAdUnitId];
}

// A run started on a stage (`tricklet --stage N`): the start-up scene's managers are all
// there, so the result panel's buttons and the light bulb work as in normal play.
struct StartedOnStage {
    Player player;
    explicit StartedOnStage(int stageID) {
        PreLoad::startOnStage(stageID);
        player.loadScene("PreLoad");
        player.ads().reportInitialized();
        for (int i = 0; i < 120 && PreLoad::stageStarting(); ++i) player.frames(1);
    }
    void clear() {
        StageManager::Instance()->crntStagePtr()->stageClear();
        player.frames(2);
    }
};

TEST(StartedOnAStage, EveryResultButtonAndTheLightBulbWork) {
    struct Case {
        const char* button;
        std::string logLine;  // written once more when the button has done its work ("": none)
        std::string showing;  // on screen afterwards ("": nothing to look for)
    } cases[] = {
        {"RetryBtn", "stage:0 loaded.", "Panel/SafeArea/StageScreen/StageArea/Stage00"},
        {"NextBtn", "stage:1 loaded.", "Panel/SafeArea/StageScreen/StageArea/Stage01"},
        {"StageSelectBtn", "", "SystemUIManager/SafeArea/StageSelectPanel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        StartedOnStage run(0);
        ASSERT_FALSE(PreLoad::stageStarting());
        ASSERT_EQ(StageManager::LiveStageID(), 0);
        EXPECT_FALSE(run.player.isActive("SystemUIManager/SafeArea/StageSelectPanel"));
        EXPECT_TRUE(run.player.tap("Panel/SafeArea/StageScreen/TopBar/HintBtn"));
        EXPECT_TRUE(run.player.isActive("Panel/SafeArea/HintListPanel")) << "the light bulb";
        ASSERT_TRUE(run.player.tap("Panel/SafeArea/HintListPanel/CloseBtn"));

        run.clear();
        const int before = c.logLine.empty() ? 0 : run.player.log().count(c.logLine);
        ASSERT_TRUE(run.player.tap(std::string("Panel/SafeArea/ClearPanel/") + c.button));
        run.player.advance(0.6f);
        run.player.frames(2);
        EXPECT_FALSE(run.player.logContains("SystemUIManager is nothing"));
        if (!c.logLine.empty()) {
            EXPECT_EQ(run.player.log().count(c.logLine), before + 1);
        }
        if (!c.showing.empty()) {
            EXPECT_TRUE(run.player.isActive(c.showing));
        }
    }
}

TEST(StageSelect, StageZeroIsOpenWhateverTheStoredValueBelowIt) {
    for (int stored : {-1, -7, -2147483647}) {
        SCOPED_TRACE(stored);
        Game g;
        PlayerPrefs::setInt(ProgressKeys::kPlayOkStage, stored);
        g.toSelect();
        Button* zero = g.button(Game::stageBtn(0));
        ASSERT_TRUE(zero);
        EXPECT_TRUE(zero->interactable);
        EXPECT_FALSE(g.button(Game::stageBtn(1))->interactable);
        g.play(0);
        EXPECT_EQ(StageManager::LiveStageID(), 0);
    }
}

TEST(Banner, LeavingAStageWithinFiveSecondsKeepsItOnStageSelect) {
    Game g;
    g.openAndPlay(3);
    EXPECT_FALSE(bannerShown(g));
    g.player.advance(2);
    ASSERT_TRUE(g.player.tap(Game::screen("TopBar/MenuBtn")));
    ASSERT_TRUE(g.player.tap(Game::panel("MenuPanel/StageSelectBtn")));
    g.player.advance(0.5f);
    ASSERT_TRUE(g.player.isActive(Game::select("")));
    EXPECT_TRUE(bannerShown(g));
    g.player.advance(5);
    EXPECT_TRUE(bannerShown(g)) << "the stage's second hide came after it was left";

    // Played through, the second hide still follows 5 s after the start.
    g.play(3);
    const int hides = g.sdkCalls("hideBanner");
    g.player.advance(5);
    EXPECT_EQ(g.sdkCalls("hideBanner"), hides + 1);
}

TEST(HintVideo, ARewardAfterLeavingTheStageUnlocksTheHintItWasFor) {
    Game g;
    g.sdk().reportRewardedLoaded();
    g.openAndPlay(5);
    ASSERT_TRUE(g.player.tap(Game::screen("TopBar/HintBtn")));
    ASSERT_TRUE(g.player.tap(Game::panel("HintListPanel/HintBtn0")));
    g.sdk().reportRewardedDisplayed();
    // The player gets away from the stage while the video still plays.
    ASSERT_TRUE(g.player.tap(Game::panel("HintListPanel/CloseBtn")));
    ASSERT_TRUE(g.player.tap(Game::screen("TopBar/MenuBtn")));
    ASSERT_TRUE(g.player.tap(Game::panel("MenuPanel/StageSelectBtn")));
    g.player.advance(0.5f);
    ASSERT_EQ(StageManager::LiveStageID(), -1);

    g.sdk().reportReward();
    g.sdk().reportRewardedHidden();
    g.player.frames(2);
    EXPECT_EQ(AdManager::Instance()->GetHintList(5), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(g.player.isActive(Game::panel("HintPanel"))) << "not over stage select";

    g.play(5);
    ASSERT_TRUE(g.player.tap(Game::screen("TopBar/HintBtn")));
    EXPECT_TRUE(g.player.isActive(Game::panel("HintListPanel/HintBtn0/HintTextCenter")));
}

}  // namespace
}  // namespace tricklet
