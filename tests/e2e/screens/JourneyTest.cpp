// The two journeys a player makes most: one play from the title through stage 0 into the
// next stage, and one hint bought with a video. Real content, real taps, a fresh store.
#include <gtest/gtest.h>

#include "engine/ui/Graphics.h"
#include "game/core/ProgressKeys.h"
#include "game/flow/FadeManager.h"
#include "game/flow/StageSelectBtnCtrl.h"
#include "tests/e2e/screens/GameFixture.h"

namespace tricklet {
namespace {

float alpha(Game& g, const std::string& path) {
    GameObject* o = g.player.find(path);
    auto* group = o ? o->getComponent<CanvasGroup>() : nullptr;
    return group ? group->alpha : -1;
}

// Stage 0 from its first frame to the clear ending, as a player does it: the tutorial's
// two pages, the rope, the rope on the locker's gap, and the ending.
void dismissTutorial(Game& g) {
    g.player.advance(3.1f);
    ASSERT_TRUE(g.player.isActive(Game::panel("TutorialPanel")));
    g.player.advance(2.2f);
    ASSERT_TRUE(g.player.tap(Game::panel("TutorialPanel/Card/NextBtn")));
    g.player.advance(2.6f);
    ASSERT_TRUE(g.player.tap(Game::panel("TutorialPanel/Card/NextBtn")));
    g.player.advance(0.3f);
    ASSERT_TRUE(g.player.tap(Game::panel("TutorialPanel/Card/OnBtn")));
}

void clearStage0(Game& g) {
    dismissTutorial(g);
    ASSERT_TRUE(g.player.tap(Game::stage0("Room0/ropeItem")));
    g.player.frames(1);
    ASSERT_TRUE(g.player.tap(Game::screen("GetItemPanel/CloseBtn")));
    ASSERT_TRUE(g.player.drag(Game::screen("ItemBar/Slot0"), Game::stage0("Room0/lockerSukima")));
    g.player.advance(7.8f);
    g.player.frames(2);
}

TEST(PlayJourney, TitleToStageSelectToStage0ClearedThenTheNextStage) {
    Game g;
    ASSERT_TRUE(g.player.isActive(Game::title("StartBtn")))
        << "the start-up scene goes on to the title";
    EXPECT_EQ(g.textOf(Game::title("RateBar/CompText")), "Complete Rate:0%");

    // 1. Start: "btn", a 0.3 s fade, the main scene.
    g.sounds().clear();
    ASSERT_TRUE(g.player.tap(Game::title("StartBtn")));
    EXPECT_EQ(g.sounds().count("btn"), 1);
    EXPECT_TRUE(g.player.logContains("0:RATE"));
    g.player.advance(0.15f);
    EXPECT_TRUE(g.player.isActive("FadeManager/FadePanel"));
    EXPECT_GT(alpha(g, "FadeManager/FadePanel"), 0.5f)
        << "cubic-out: well past half way at half time";
    g.player.advance(0.2f);
    g.player.frames(2);
    ASSERT_NE(SceneManager::activeScene(), nullptr);
    EXPECT_EQ(SceneManager::activeScene()->name(), "Main");
    g.player.advance(0.35f);
    EXPECT_FALSE(g.player.isActive("FadeManager/FadePanel"));

    // 2. Stage select on a fresh store: the banner, only stage 1 open, no star.
    ASSERT_TRUE(g.player.isActive(Game::select("")));
    EXPECT_GE(g.sdkCalls("showBanner"), 1);
    EXPECT_EQ(g.textOf(Game::select("RateBar/CompText")), "Complete Rate:0%");
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE("stage " + std::to_string(i));
        auto* btn = g.player.find(Game::stageBtn(i))->getComponent<StageSelectBtnCtrl>();
        EXPECT_EQ(btn->thisBtn->interactable, i == 0);
        EXPECT_EQ(g.player.isActive(Game::stageBtn(i) + "/Num"), i == 0);
        EXPECT_EQ(btn->buttonImg->color, i == 0 ? btn->activeCol : btn->deactiveCol);
        EXPECT_FALSE(g.player.isActive(Game::stageBtn(i) + "/Star"));
    }

    // 3. Stage 1 (ID 0): fade out in 0.2 s, reload, start, banner hidden now and in 5 s.
    const int hidesBefore = g.sdkCalls("hideBanner");
    ASSERT_TRUE(g.player.tap(Game::stageBtn(0)));
    EXPECT_TRUE(g.player.isActive(Game::kFade));
    g.player.advance(0.1f);
    EXPECT_GT(alpha(g, Game::kFade), 0.5f);
    EXPECT_FALSE(g.player.logContains("stage:0 loaded."));
    g.player.advance(0.12f);
    g.player.frames(2);
    EXPECT_TRUE(g.player.logContains("stage:0 loaded."));
    EXPECT_FALSE(g.player.isActive(Game::select("")));
    EXPECT_EQ(g.sdkCalls("hideBanner"), hidesBefore + 1);
    EXPECT_TRUE(g.player.isActive(Game::kFade)) << "still fading in";
    g.player.advance(0.25f);
    EXPECT_FALSE(g.player.isActive(Game::kFade));
    g.player.advance(4.8f);
    EXPECT_EQ(g.sdkCalls("hideBanner"), hidesBefore + 2) << "the second hide, 5 s after the start";

    // 4 and 5. The play, the clear: stored, the clear panel with its ad step.
    const int mrecs = g.sdkCalls("showMRec");
    const int counted = g.insteCount();
    g.sounds().clear();
    clearStage0(g);
    EXPECT_EQ(PlayerPrefs::getInt(ProgressKeys::kPlayOkStage, 0), 1);
    ASSERT_TRUE(g.player.isActive(Game::panel("ClearPanel")));
    EXPECT_GE(g.sounds().count("clear"), 1);
    EXPECT_EQ(g.sdkCalls("showMRec"), mrecs + 1) << "the bottom rectangle comes with the clear";
    EXPECT_EQ(g.insteCount(), counted) << "stage 0 never counts towards an interstitial";
    EXPECT_EQ(g.textOf(Game::panel("ClearPanel/RetryBtn/Label")), "Retry");
    EXPECT_EQ(g.player.find(Game::panel("ClearPanel/RetryBtn"))->rectTransform().size(),
              g.player.find(Game::panel("ClearPanel/NextBtn"))->rectTransform().size());

    // 6. Next: stage 2 (ID 1) starts the same way; its script is not written yet, so the
    // stand-in plays it here.
    ASSERT_TRUE(g.player.tap(Game::panel("ClearPanel/NextBtn")));
    g.player.advance(0.5f);
    g.player.frames(2);
    EXPECT_TRUE(g.player.logContains("stage:1 loaded."));
    EXPECT_EQ(g.manager().CrntStageID(), 1);
    EXPECT_FALSE(g.player.isActive(Game::panel("ClearPanel")));
    EXPECT_FALSE(g.player.isActive(Game::select("")));

    // Back at stage select, stage 1 has its star and stage 2 is open.
    g.player.tap(Game::screen("TopBar/MenuBtn"));
    ASSERT_TRUE(g.player.tap(Game::panel("MenuPanel/StageSelectBtn")));
    g.player.advance(0.5f);
    g.player.frames(2);
    ASSERT_TRUE(g.player.isActive(Game::select("")));
    EXPECT_TRUE(g.player.isActive(Game::stageBtn(0) + "/Star"));
    EXPECT_TRUE(g.player.isActive(Game::stageBtn(1) + "/Num"));
    EXPECT_FALSE(g.player.isActive(Game::stageBtn(2) + "/Num"));
    EXPECT_EQ(g.textOf(Game::select("RateBar/CompText")), "Complete Rate:5%");
}

TEST(PlayJourney, WithoutAStageObjectTheScreenComesUpEmptyAfterTheLogLine) {
    Game g("en", {}, /*standIns*/ false);
    g.withoutStage(12);
    g.openAndPlay(12);
    EXPECT_TRUE(g.player.logContains("stage[13]は未実装です"));
    EXPECT_FALSE(g.player.isActive(Game::select("")));
    EXPECT_FALSE(g.player.isActive(Game::kFade));
    EXPECT_FALSE(g.player.isActive(Game::stage0("")));
}

// A new player's whole way through: stage select opens each stage once the one before it is
// cleared, each starts its own stage (no stand-in, no coming-soon card), and the first clear
// of the last stage brings the all-clear panel.
TEST(PlayJourney, EveryStageOpensInTurnAsItIsClearedAndTheLastClearIsTheAllClear) {
    Game g("en", {}, /*standIns*/ false);
    PlayerPrefs::setInt(ProgressKeys::kReviewed, 1);  // no review request between the clears
    g.toSelect();
    for (int id = 0; id < StageManager::kStageCount; ++id) {
        SCOPED_TRACE(id);
        const bool last = id + 1 == StageManager::kStageCount;
        ASSERT_TRUE(g.button(Game::stageBtn(id))->interactable);
        if (!last) {
            EXPECT_FALSE(g.button(Game::stageBtn(id + 1))->interactable);
        }
        g.play(id);
        ASSERT_EQ(StageManager::LiveStageID(), id);
        const std::string name =
            (id < 10 ? "StageArea/Stage0" : "StageArea/Stage") + std::to_string(id);
        EXPECT_TRUE(g.player.isActive(Game::screen(name)));
        EXPECT_FALSE(g.player.isActive(Game::screen("CommonOkPanel"))) << "no coming-soon card";
        if (id == 0) dismissTutorial(g);
        g.max().resetInsteTimer();
        g.clearStage();
        ASSERT_TRUE(g.player.isActive(Game::panel("ClearPanel")));
        if (last) break;
        EXPECT_FALSE(g.player.isActive(Game::panel("AllClearPanel")));
        ASSERT_TRUE(g.player.tap(Game::panel("ClearPanel/StageSelectBtn")));
        g.player.advance(0.5f);
        g.player.frames(2);
        ASSERT_TRUE(g.player.isActive(Game::select("")));
    }
    g.player.advance(2.1f);
    EXPECT_TRUE(g.player.isActive(Game::panel("AllClearPanel")));
}

TEST(HintJourney, AVideoUnlocksHint0WhichThenOpensWithoutOneAndTheNextBecomesAvailable) {
    Game g;
    g.sdk().reportRewardedLoaded();
    g.toSelect();
    g.play(0);
    dismissTutorial(g);

    g.sounds().clear();
    ASSERT_TRUE(g.player.tap(Game::screen("TopBar/HintBtn")));
    ASSERT_TRUE(g.player.isActive(Game::panel("HintListPanel")));
    EXPECT_EQ(g.sounds().count("btn"), 1);
    auto hintBtn = [&](int i) {
        return g.player.find(Game::panel("HintListPanel/HintBtn" + std::to_string(i)))
            ->getComponent<GetHintBtnCtrl>();
    };
    EXPECT_TRUE(hintBtn(0)->thisBtn->interactable);
    EXPECT_TRUE(g.player.isActive(Game::panel("HintListPanel/HintBtn0/AdImg")));
    EXPECT_FALSE(hintBtn(1)->thisBtn->interactable);

    ASSERT_TRUE(g.player.tap(Game::panel("HintListPanel/HintBtn0")));
    EXPECT_TRUE(g.player.logContains("video"));
    EXPECT_EQ(g.sdkCalls("showRewardedAd"), 1);
    EXPECT_FALSE(g.player.isActive(Game::panel("HintPanel"))) << "nothing before the reward";
    g.sdk().reportRewardedDisplayed();
    g.sdk().reportReward();
    g.sdk().reportRewardedHidden();
    g.player.frames(2);
    ASSERT_TRUE(g.player.isActive(Game::panel("HintPanel")));
    EXPECT_EQ(g.textOf(Game::panel("HintPanel/HintText")), "Find something that can be used.");
    EXPECT_TRUE(g.player.isActive(Game::panel("HintListPanel"))) << "the list stays beneath";

    ASSERT_TRUE(g.player.tap(Game::panel("HintPanel/OkBtn")));
    EXPECT_FALSE(g.player.isActive(Game::panel("HintPanel")));
    EXPECT_TRUE(g.player.isActive(Game::panel("HintListPanel/HintBtn0/HintTextCenter")));
    EXPECT_FALSE(g.player.isActive(Game::panel("HintListPanel/HintBtn0/AdImg")));
    EXPECT_TRUE(hintBtn(1)->thisBtn->interactable);
    EXPECT_TRUE(g.player.isActive(Game::panel("HintListPanel/HintBtn1/AdImg")));

    // A watched hint opens at once.
    ASSERT_TRUE(g.player.tap(Game::panel("HintListPanel/HintBtn0")));
    EXPECT_TRUE(g.player.logContains("isWatched"));
    EXPECT_TRUE(g.player.isActive(Game::panel("HintPanel")));
    EXPECT_EQ(g.sdkCalls("showRewardedAd"), 1);
}

}  // namespace
}  // namespace tricklet
