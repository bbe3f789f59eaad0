#include <gtest/gtest.h>

#include <sstream>

#include "app/host/ScriptRunner.h"
#include "engine/anim/Animator.h"
#include "engine/core/RectTransform.h"
#include "tests/support/Player.h"

using namespace tricklet;

// The demo fixture as the script runner plays it: a tap on the door sets "open" and the
// opening state's events call the stage's operations.
TEST(AnimFixture, TheScriptPlaysTheDoorOpen) {
    Player player;
    std::ostringstream out;
    ScriptRunner runner(player, out);
    const auto result = runner.runFile(std::string(TRICKLET_CONTENT_DIR) + "/demo/anim.script");
    ASSERT_TRUE(result.ok) << out.str();
    auto* animator = player.find("Canvas/Stage")->getComponent<Animator>();
    EXPECT_EQ(animator->currentStateName(), "Open");
    EXPECT_EQ(player.find("Canvas/Stage/Door")->rectTransform().anchoredPosition, (Vec2{320, 0}));
    EXPECT_EQ(player.log().count("logInt 2"), 1);
}
