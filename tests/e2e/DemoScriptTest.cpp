/*
 * Runs demo scripts through ScriptRunner against a real Player and checks both the result and the
 * error report. One test plays the shipped script from its file, and the others pass short scripts
 * as text. The runner's output goes to a string stream, which is printed when a script that should
 * pass does not.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/host/ScriptRunner.h"
#include "tests/support/Player.h"

using namespace tricklet;

TEST(DemoScript, PlaysToTheStar) {
    Player player;
    std::ostringstream out;
    ScriptRunner runner(player, out);
    const auto result = runner.runFile(std::string(TRICKLET_CONTENT_DIR) + "/demo/demo.script");
    EXPECT_TRUE(result.ok) << out.str();
    // Checked on the player itself, so the test does not rest on the script's own expectations.
    EXPECT_TRUE(player.isActive("Canvas/Star"));
}

TEST(DemoScript, FailuresNameTheirLine) {
    struct Case {
        const char* script;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"scene Demo\n\n# a comment\nexpect-active Canvas/Star\n", 4, "is hidden"},
        {"scene Demo\nfly Canvas\n", 2, "unknown command \"fly\""},
        {"scene Demo\ntap Canvas/Nowhere\n", 2, "no object at \"Canvas/Nowhere\""},
        {"scene Demo\ntap Canvas/Star\n", 2, "not on the screen"},
        {"scene Demo\nwait soon\n", 2, "usage: wait SECONDS"},
        {"scene Demo\nwait nan\n", 2, "usage: wait SECONDS (0 to 3600)"},
        {"scene Demo\nwait inf\n", 2, "usage: wait SECONDS (0 to 3600)"},
        {"scene Demo\nwait -0.5\n", 2, "usage: wait SECONDS (0 to 3600)"},
        {"scene Demo\nwait +1\n", 2, "usage: wait SECONDS (0 to 3600)"},
        {"scene Demo\nwait 0x10\n", 2, "usage: wait SECONDS (0 to 3600)"},
        {"scene Demo\nwait 1e999\n", 2, "usage: wait SECONDS (0 to 3600)"},
        {"scene Demo\nstart-stage nan\n", 2, "usage: start-stage N (0 to 19)"},
        {"scene Demo\nstart-stage 20\n", 2, "usage: start-stage N (0 to 19)"},
        {"scene Demo\nframes 216001\n", 2, "usage: frames N (0 to 216000)"},
        {"scene Demo\nframes 2.5\n", 2, "usage: frames N (0 to 216000)"},
        {"scene Demo\nexpect-text \"Canvas/TapButton/Label\" Taps: 9\n", 2, "it shows \"Taps: 0\""},
        {"scene Demo\nexpect-speed 3\n", 2, "the game runs at 1x"},
        {"scene Demo\nexpect-speed 0\n", 2, "usage: expect-speed N"},
        {"scene Demo\nexpect-speed fast\n", 2, "usage: expect-speed N"},
        {"say \"unclosed\n", 1, "quote is not closed"},
    };
    for (const auto& c : cases) {
        // A new Player for each case keeps the scene and state of one script out of the next.
        Player player;
        std::ostringstream out;
        ScriptRunner runner(player, out);
        const auto result = runner.run(c.script);
        EXPECT_FALSE(result.ok) << c.script;
        EXPECT_EQ(result.line, c.line) << c.script;
        // Only a part of the message has to match, so wording around it may change.
        EXPECT_NE(result.message.find(c.message), std::string::npos) << result.message;
    }
}

// 3601 frames is just above the limit for wait, so it would fail if the two commands shared one
// cap; 3600 seconds shows that the upper end of wait is itself allowed.
TEST(DemoScript, FramesRunUpToTheCapTheMessageNames) {
    Player player;
    std::ostringstream out;
    ScriptRunner runner(player, out);
    EXPECT_TRUE(runner.run("scene Demo\nframes 3601\nwait 3600\n").ok) << out.str();
}
