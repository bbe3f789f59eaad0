// The result panels with the desktop's own house ads on top: the bottom rectangle covers the
// lower part of the screen, and every button of the panel must stay within reach.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "game/ads/MAXAdManager.h"
#include "game/core/StageBase.h"
#include "game/core/StageManager.h"
#include "game/flow/SystemUIManager.h"
#include "tests/e2e/screens/DesktopGame.h"
#include "tests/support/Player.h"

namespace tricklet {
namespace {

TEST(HouseAdLayout, TheClearAndGameOverButtonsStayTappableWithTheBottomRectangleShowing) {
    DesktopGame g;
    ASSERT_TRUE(g.player.tap("Panel/SafeArea/StartBtn"));
    g.player.advance(1);
    ASSERT_TRUE(g.player.tap("SystemUIManager/SafeArea/StageSelectPanel/Grid/Stage1Btn"));
    g.player.advance(1);
    ASSERT_TRUE(StageManager::Instance()->crntStagePtr());

    StageManager::Instance()->crntStagePtr()->stageClear();
    g.player.advance(0.5f);
    ASSERT_TRUE(g.player.logContains("[MAX] ShowRectangleBottom called."));
    for (const char* b : {"RetryBtn", "StageSelectBtn", "NextBtn"}) {
        SCOPED_TRACE(b);
        // The finger must land on the button itself, not on the ad above the panel.
        const auto at = g.player.aimAt(std::string("Panel/SafeArea/ClearPanel/") + b);
        ASSERT_TRUE(at);
        EXPECT_EQ(g.player.engine().eventSystem().raycast(*at),
                  g.player.find(std::string("Panel/SafeArea/ClearPanel/") + b));
    }
    ASSERT_TRUE(g.player.tap("Panel/SafeArea/ClearPanel/RetryBtn"));
    g.player.advance(1);
    EXPECT_EQ(g.player.log().count("stage:0 loaded."), 2);

    StageManager::Instance()->crntStagePtr()->gameOver(-1);
    g.player.advance(0.5f);
    for (const char* b : {"RetryBtn", "StageSelectBtn", "HintBtn"}) {
        SCOPED_TRACE(b);
        const auto at = g.player.aimAt(std::string("Panel/SafeArea/GameOverPanel/") + b);
        ASSERT_TRUE(at);
        EXPECT_EQ(g.player.engine().eventSystem().raycast(*at),
                  g.player.find(std::string("Panel/SafeArea/GameOverPanel/") + b));
    }
}

// The program started straight on a stage: the stage is up before the ad SDK is ready, and
// the banner the SDK then makes must not lie over the item bar the player drags from.
TEST(HouseAdLayout, ABannerReadyDuringAStageStaysOffTheItemBarUntilStageSelect) {
    DesktopGame g("en", 0.6f, /*stage*/ 1);
    ASSERT_TRUE(StageManager::HasInstance() && StageManager::Instance()->crntStagePtr());
    ASSERT_FALSE(g.player.logContains("HouseAds: ready"));

    g.player.advance(0.6f);
    ASSERT_TRUE(g.player.logContains("HouseAds: ready"));
    EXPECT_FALSE(g.player.isActive("HouseAds/Banner"));
    const std::string slot = "Panel/SafeArea/StageScreen/ItemBar/Slot0";
    const auto at = g.player.aimAt(slot);
    ASSERT_TRUE(at);
    GameObject* hit = g.player.engine().eventSystem().raycast(*at);
    while (hit && hit != g.player.find(slot)) hit = hit->parent();
    EXPECT_TRUE(hit) << "the finger on the slot lands on something else";

    MAXAdManager::Instance->ShowBanner();
    EXPECT_FALSE(g.player.isActive("HouseAds/Banner")) << "shown over the stage";

    SystemUIManager::Instance()->gotoSelectWithFade();
    g.player.advance(1);
    EXPECT_TRUE(g.player.isActive("SystemUIManager/SafeArea/StageSelectPanel"));
    EXPECT_TRUE(g.player.isActive("HouseAds/Banner")) << "stage select shows the banner";
}

}  // namespace
}  // namespace tricklet
