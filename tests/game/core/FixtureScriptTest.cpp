/*
 * Runs clear.script from start to end on a new player, then checks the two saved values that the
 * run must leave.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/host/ScriptRunner.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/Player.h"

using namespace tricklet;

// The fixture script a person can replay with `tricklet --headless --script`.
TEST(FixtureScript, PlaysTheStageToItsClear) {
    Player player;
    std::ostringstream out;
    ScriptRunner runner(player, out);
    const auto result = runner.runFile(TRICKLET_TEST_DIR "/fixtures/stagecore/clear.script");
    // The script's own output is added to the failure text to show how far it got.
    ASSERT_TRUE(result.ok) << "line " << result.line << ": " << result.message << "\n" << out.str();
    EXPECT_EQ(PlayerPrefs::getInt("STAGE0_Clear"), 1);
    EXPECT_EQ(PlayerPrefs::getInt("PLAY_OK_STAGE"), 1);
}
