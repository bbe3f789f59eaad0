// A stage that is not built yet shows a card, never an empty screen, however it is entered
// (its stage-select tile once stage 0 is cleared, a clear panel's next).
#include <gtest/gtest.h>

#include "engine/ui/Graphics.h"
#include "game/core/ProgressKeys.h"
#include "tests/e2e/stage0/MainSceneFixture.h"

namespace tricklet {
namespace {

TEST(UnbuiltStage, EnteringItShowsAComingSoonCardInEachLanguage) {
    struct Case {
        const char* language;
        const char* card;
    };
    for (const Case c : {Case{"en", "This stage is coming soon!"},
                         Case{"ja", "このステージは準備中です。お楽しみに！"},
                         Case{"zh-Hans", "这个关卡正在制作中，敬请期待！"}}) {
        MainScene s("Main", c.language);
        // Every stage is built now: one is taken out of the list as if it were not, and
        // entered as if the one before it was cleared.
        const int unbuilt = 12;
        s.manager().stageList[unbuilt] = {};
        ASSERT_FALSE(s.manager().isStageBuilt(unbuilt));
        PlayerPrefs::setInt(ProgressKeys::kPlayOkStage, unbuilt);
        s.manager().startStage(unbuilt);
        s.player.frames(1);
        const std::string card = MainScene::screen("CommonOkPanel");
        ASSERT_TRUE(s.player.isActive(card)) << c.language;
        EXPECT_EQ(s.player.find(card + "/MessageText")->getComponent<Text>()->text, c.card);
        EXPECT_FALSE(s.player.isActive(s.stage(""))) << "no stage behind the card";
        EXPECT_FALSE(s.manager().HasStage());
    }
}

}  // namespace
}  // namespace tricklet
