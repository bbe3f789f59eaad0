// Stage select as a new player reads it: locked stages show a padlock (and no number),
// open ones their number.
#include <gtest/gtest.h>

#include "game/core/ProgressKeys.h"
#include "tests/e2e/screens/GameFixture.h"

namespace tricklet {
namespace {

TEST(StageSelectLook, LockedStagesShowAPadlockInsteadOfANumber) {
    struct Case {
        int playOk;    // the stored highest playable stage
        int openUpTo;  // the last stage shown open
    } cases[] = {{0, 0}, {3, 3}, {21, 19}, {-4, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.playOk);
        Game g;
        PlayerPrefs::setInt(ProgressKeys::kPlayOkStage, c.playOk);
        g.toSelect();
        for (int i = 0; i < StageManager::kStageCount; ++i) {
            SCOPED_TRACE(i);
            const bool open = i <= c.openUpTo;
            EXPECT_EQ(g.player.isActive(Game::stageBtn(i) + "/Num"), open);
            EXPECT_EQ(g.player.isActive(Game::stageBtn(i) + "/Lock"), !open);
        }
    }
}

}  // namespace
}  // namespace tricklet
