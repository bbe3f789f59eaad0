/*
 * Checks how a command line becomes either settings to run with or an exit status that ends the
 * program. The tests hand over plain words, and one helper puts the program's name in front and
 * builds the argument array the parser expects. Help ends with code 0, an unusable line with
 * another code, and a good line yields a CommandLine in which values no option touched keep the
 * defaults passed in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/cli/CommandLine.h"

using namespace tricklet;

namespace {

Result<CommandLine, ExitStatus> parse(std::vector<std::string> words, CommandLine defaults = {}) {
    // The parser gets a real argument array, so the program's name fills place 0. It goes in
    // before the pointers are taken, because inserting can move the strings.
    words.insert(words.begin(), "tricklet");
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    return parseCommandLine(static_cast<int>(argv.size()), argv.data(), "0.0-test",
                            std::move(defaults));
}

}  // namespace

TEST(CommandLine, WindowSizesAreReadOrTurnedAway) {
    struct Case {
        const char* size;
        int width, height;  // 0: the line is turned away
    };
    // The width limit lies between 16384, which is taken, and 16385, which is not. A capital X
    // separates the numbers as well as a small one.
    const Case cases[] = {
        {"540x960", 540, 960}, {"1080X1920", 1080, 1920}, {"16384x1", 16384, 1},
        {"0x960", 0, 0},       {"540x-1", 0, 0},          {"16385x10", 0, 0},
        {"540x960x", 0, 0},    {"540*960", 0, 0},         {"540", 0, 0},
    };
    for (const auto& c : cases) {
        const auto line = parse({"--headless", "--window-size", c.size});
        if (c.width == 0) {
            ASSERT_FALSE(line) << c.size;
            EXPECT_EQ(line.error().code, 2) << c.size;
        } else {
            ASSERT_TRUE(line) << c.size;
            EXPECT_EQ(line.value().windowWidth, c.width) << c.size;
            EXPECT_EQ(line.value().windowHeight, c.height) << c.size;
        }
    }
}

TEST(CommandLine, TheLineEndsTheProgramOrPlaysOverItsDefaults) {
    EXPECT_EQ(parse({"--help"}).error().code, 0);
    EXPECT_NE(parse({"--no-such-option"}).error().code, 0);
    EXPECT_EQ(parse({"--headless", "--screenshot", "shot.png"}).error().code, 2);

    CommandLine defaults;
    defaults.walkthroughs = "/walkthroughs";
    const auto line = parse({"--headless", "--scene", "Title", "--lang", "zh"}, defaults);
    ASSERT_TRUE(line);
    EXPECT_EQ(line.value().walkthroughs, "/walkthroughs");
    EXPECT_TRUE(line.value().headless);
    EXPECT_TRUE(line.value().sceneGiven);
    EXPECT_EQ(line.value().scene, "Title");
    EXPECT_EQ(line.value().language, "zh");
    // Without --scene the flag stays false, so a chosen scene can be told from a default one.
    EXPECT_FALSE(parse({"--headless"}).value().sceneGiven);
}
