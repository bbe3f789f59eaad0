// The early stages are played from stage select as their tiles open, one clear at a time.
#include <gtest/gtest.h>

#include "game/core/ProgressKeys.h"
#include "tests/e2e/screens/GameFixture.h"

namespace tricklet {
namespace {

TEST(EarlyStagesFromSelect, EachOpensWithTheClearBeforeItAndStartsItsOwnStage) {
    for (int id : {1, 2, 3}) {
        SCOPED_TRACE(id);
        Game g("en", {}, /*standIns*/ false);
        PlayerPrefs::setInt(ProgressKeys::kPlayOkStage, id);  // stage id - 1 was cleared
        g.toSelect();
        ASSERT_TRUE(g.button(Game::stageBtn(id))->interactable);
        EXPECT_FALSE(g.button(Game::stageBtn(id + 1))->interactable);
        g.play(id);
        EXPECT_EQ(StageManager::LiveStageID(), id);
        const std::string stage = Game::screen("StageArea/Stage0" + std::to_string(id));
        EXPECT_TRUE(g.player.isActive(stage));
        EXPECT_FALSE(g.player.isActive(Game::screen("CommonOkPanel"))) << "no coming-soon card";
    }
}

}  // namespace
}  // namespace tricklet
