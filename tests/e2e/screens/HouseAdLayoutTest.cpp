// The result panels with the desktop's own house ads on top: the bottom rectangle covers the
// lower part of the screen, and every button of the panel must stay within reach.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "game/core/StageBase.h"
#include "game/core/StageManager.h"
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

}  // namespace
}  // namespace tricklet
