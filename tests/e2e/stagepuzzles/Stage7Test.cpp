// Stage 7 (the sum) played through the shipped main scene.
#include <gtest/gtest.h>

#include "game/core/ProgressKeys.h"
#include "game/stages/StageKeisan.h"
#include "tests/e2e/support/StageScene.h"

namespace tricklet {
namespace {

// One row of the table: what the player does, then what must follow. The state is compared one
// frame after the answer, the stored key only after the ending has played, and the name becomes
// the suffix of the test's name.
struct AnswerCase {
    const char* name;
    bool chalkFirst;
    int button;
    const char* state;
    const char* storedKey;
};

class Stage7Answers : public testing::TestWithParam<AnswerCase> {};

// A fresh scene is built for each row, so an answer or a moved chalk from one row can't reach the
// next.
TEST_P(Stage7Answers, OneAnswerPerPlayPicksTheEnding) {
    const AnswerCase& c = GetParam();
    StageScene s(7);
    if (c.chalkFirst) {
        ASSERT_TRUE(s.player.tap(s.at("Room0/chalk"))) << s.player.lastError();
        // The chalk gets 1.1 s to finish its hop before the answer is tapped.
        s.player.advance(1.1f);
    }
    const std::string button = "Room0/AnswerPanel/Answer" + std::to_string(c.button);
    ASSERT_TRUE(s.player.tap(s.at(button))) << s.player.lastError();
    s.player.frames(1);
    EXPECT_EQ(s.state(), c.state);
    EXPECT_FALSE(s.player.isActive(s.at("Room0/AnswerPanel")));
    // The comparison with i == c.button checks both sides at once: the chosen number must show and
    // the other three must not.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(s.player.isActive(s.at("Room0/AnswerNum" + std::to_string(i))), i == c.button)
            << "only the answer given is said, " << i;
    // The panel is closed by now, so the tap must find nothing to hit and return false.
    EXPECT_FALSE(s.player.tap(s.at("Room0/AnswerPanel/Answer1"))) << "a second answer";

    s.player.advance(4);
    EXPECT_EQ(PlayerPrefs::getInt(c.storedKey, 0), 1) << c.storedKey;
    // The panel to expect follows from the state: "Prunk" and "Wrong" both end in the game over
    // panel, and only "Clear" in the clear panel.
    const bool cleared = std::string(c.state) == "Clear";
    EXPECT_EQ(s.player.isActive("Panel/SafeArea/ClearPanel"), cleared);
    EXPECT_EQ(s.player.isActive("Panel/SafeArea/GameOverPanel"), !cleared);
}

// Button 0 is the right answer, and the chalk decides whether it clears the stage or ends in
// "Prunk". With a wrong button the chalk makes no difference: both rows store the same key.
INSTANTIATE_TEST_SUITE_P(
    Cases, Stage7Answers,
    testing::Values(AnswerCase{"RightWithChalkMoved", true, 0, "Clear", "STAGE7_Clear"},
                    AnswerCase{"RightWithChalkLeft", false, 0, "Prunk", "STAGE7_GAMEOVER_1"},
                    AnswerCase{"WrongAfterTheChalk", true, 2, "Wrong", "STAGE7_GAMEOVER_0"},
                    AnswerCase{"WrongWithoutIt", false, 3, "Wrong", "STAGE7_GAMEOVER_0"}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST(Stage7, EveryTapHopsTheChalkByTheSameOffsetAgain) {
    StageScene s(7);
    RectTransform& chalk = s.player.find(s.at("Room0/chalk"))->rectTransform();
    // Home is read once, before any tap, so the offsets add up: the second hop must end at x + 200
    // and y - 160, each within half a unit.
    const Vec2 home = chalk.localPosition();
    for (int hop = 1; hop <= 2; ++hop) {
        ASSERT_TRUE(s.player.tap(s.at("Room0/chalk"))) << s.player.lastError();
        s.player.advance(1.1f);
        EXPECT_NEAR(chalk.localPosition().x, home.x + 100.0f * hop, 0.5f);
        EXPECT_NEAR(chalk.localPosition().y, home.y - 80.0f * hop, 0.5f);
    }
    EXPECT_TRUE(s.script<StageKeisan>().isChalkTouched());
    // One sound for each of the two taps, so the second hop is a full reaction and not a leftover
    // of the first.
    EXPECT_EQ(s.sounds("setitem"), 2);
    EXPECT_EQ(s.state(), "Idle") << "the chalk alone ends nothing";
}

}  // namespace
}  // namespace tricklet
