// The content checker on the real content (clean) and on copies with one fault each.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/TempDir.h"
#include "tools/content-check/ContentCheck.h"
#include "tools/content-format/ContentFormat.h"

namespace tricklet {
namespace {
namespace fs = std::filesystem;

// Binary mode keeps line breaks as they are on disk, since the cases search for text with line
// breaks in it and write the result back. A file that can't be opened gives an empty string, which
// the search in the fault cases then reports.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One finding a line, used only in failure messages so that a failed test shows what the checker
// really said.
std::string findingsText(const std::vector<Finding>& findings) {
    std::string all;
    for (auto& f : findings) all += f.text() + "\n";
    return all;
}

TEST(ContentCheck, TheShippedContentIsClean) {
    ContentCheck check(TRICKLET_CONTENT_DIR, TRICKLET_ICON_DIR);
    const auto findings = check.run();
    EXPECT_EQ(errorCount(findings), 0u) << findingsText(findings);
    // A run that looked at nothing would also find no errors, so the number of scenes is held to a
    // minimum too.
    EXPECT_GE(check.scenesChecked(), 4);
}

// Each fault a stage author can make, and the finding that names it. Names written twice,
// once in code and once in data, are the ones to catch: a misspelt copy must never pass.
TEST(ContentCheck, EachFaultIsReportedWithItsFileAndPlace) {
    // One fault: a text change in one content file, and the file and words that some finding must
    // then carry. The file that gets the blame need not be the changed one: a trigger renamed in
    // the controller is reported in the stage file.
    struct Case {
        const char* what;
        const char* file;     // below the content folder
        const char* replace;  // this text (every occurrence when `all`) ...
        const char* with;     // ... becomes this
        const char* expectFile;
        const char* expectMessage;
        // Needed when a name stands in several places of the file. Changing only one of them would
        // make the file disagree with itself, which is a different fault from the one meant.
        bool all = false;
        // Applied to the text as the first change left it, and only to the first match.
        const char* replace2 = nullptr;  // a second change in the same file
        const char* with2 = nullptr;
    };
    // Two cases show how a fault is kept to a single cause. Renaming every "lockerSukima" leaves
    // the controller consistent, so what remains is that nothing sets the new name. Declaring
    // "lockerIdle" as a bool also turns its condition into a bool, so only the script still treats
    // it as a trigger. The replaced texts must match the shipped files to the letter, spaces and
    // line breaks included.
    const Case cases[] = {
        {"a trigger the script sets is missing", "stages/stage00.controller.json",
         "\"sensei\": \"trigger\"", "\"senseiX\": \"trigger\"", "stages/stage00", "sensei"},
        {"a parameter the script sets has another type", "stages/stage00.controller.json",
         "\"lockerIdle\": \"trigger\"", "\"lockerIdle\": \"bool\"", "stages/stage00.json",
         "\"lockerIdle\", but it is declared as a bool", false, "{\"trigger\": \"lockerIdle\"}",
         "{\"bool\": \"lockerIdle\"}"},
        {"a parameter the animator reads is misspelt, so nothing sets it",
         "stages/stage00.controller.json", "\"lockerSukima\"", "\"lockerSukma\"",
         "stages/stage00.controller.json", "read the trigger \"lockerSukma\", but nothing sets it",
         true},
        {"a scene's TapTrigger names a trigger its animator lacks", "scenes/main/stage_screen.json",
         "\"type\": \"TapTrigger\",\n     \"animator\": \".\",\n     \"trigger\": \"close\"",
         "\"type\": \"TapTrigger\", \"animator\": \".\", \"trigger\": \"clsoe\"",
         "scenes/main/stage_screen.json", "TapTrigger sets the trigger \"clsoe\""},
        {"a parameter nothing sets or reads", "stages/stage00.controller.json",
         "\"lockerIdle\": \"trigger\"", "\"lockerIdle\": \"trigger\", \"spare\": \"bool\"",
         "stages/stage00.controller.json",
         "warning: stages/stage00.controller.json at "
         "/parameters/spare: the bool \"spare\" is unused"},
        {"an ending outside the stage's count", "stages/stage00.controller.json",
         "\"call\": \"stageClear\"", "\"call\": \"gameOver\", \"arg\": 1",
         "stages/stage00.controller.json", "gameOver"},
        {"an icon the set does not have", "stages/stage00.json", "icon:knot",
         "icon:no_such_icon_at_all", "stages/stage00.json", "no_such_icon_at_all"},
        {"an art file that does not exist", "stages/stage00.json", "\"sprite\": \"icon:knot\"",
         "\"sprite\": \"art:stage00/missing.svg\"", "stages/stage00.json", "missing.svg"},
        {"an event no component registers", "stages/stage00.controller.json",
         "\"call\": \"stageClear\"", "\"call\": \"stageClearr\"", "stages/stage00.controller.json",
         "stageClearr"},
        {"a stage's reference into the main scene that leads nowhere", "stages/stage00.json",
         "\"/Panel/SafeArea/TutorialPanel\"", "\"/Panel/SafeArea/TutorialPanl\"",
         "stages/stage00.json", "has no child \"TutorialPanl\""},
        {"a stage file the stage list names that is not there", "scenes/Main.json",
         "\"stages/stage00.json\"", "\"stages/stage0.json\"", "scenes/Main.json",
         "no content file \"stages/stage0.json\""},
        {"a required reference left out", "stages/stage00.json",
         "\"ropeItem\": \"Room0/ropeItem\",", "", "stages/stage00.json",
         "StageLockerEasy on \"Stage00\" needs \"ropeItem\""},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case keeps one fault from showing up in the findings of the next,
        // and leaves the real content untouched.
        TempDir dir;
        fs::copy(TRICKLET_CONTENT_DIR, dir.path(), fs::copy_options::recursive);
        const fs::path file = dir.path() / c.file;
        std::string text = readFile(file);
        auto at = text.find(c.replace);
        // If the text is no longer there, nothing would be changed and the case would test good
        // content, so it stops here and asks for an update.
        ASSERT_NE(at, std::string::npos) << c.what << ": the content changed; update this case";
        for (; at != std::string::npos; at = c.all ? text.find(c.replace, at) : std::string::npos) {
            text.replace(at, std::string(c.replace).size(), c.with);
            // The search goes on behind the inserted text. A replacement that contains the
            // searched text, as the "spare" case has, would otherwise be found again and again if
            // `all` were set.
            at += std::string(c.with).size();
        }
        if (c.replace2) {
            const auto at2 = text.find(c.replace2);
            ASSERT_NE(at2, std::string::npos)
                << c.what << ": the content changed; update this case";
            text.replace(at2, std::string(c.replace2).size(), c.with2);
        }
        dir.write(c.file, text);

        ContentCheck check(dir.path(), TRICKLET_ICON_DIR);
        const auto findings = check.run();
        ASSERT_FALSE(findings.empty()) << c.what;
        // One fault may lead to several findings, so it is enough that one of them fits. That one
        // must meet all three conditions itself: the file, the message and a place inside the
        // file. The message is looked for in the whole text of the finding, which is why the
        // "spare" case can also expect the word "warning", the file and the pointer.
        bool named = false;
        for (auto& f : findings)
            named = named ||
                    (f.file.find(c.expectFile) != std::string::npos &&
                     f.text().find(c.expectMessage) != std::string::npos && !f.pointer.empty());
        EXPECT_TRUE(named) << c.what << ":\n" << findingsText(findings);
    }
}

// The layout: what fits in a line stays on it, the rest opens one entry a line.
TEST(ContentFormat, KeepsShortValuesOnOneLineAndOpensLongOnes) {
    // `in` is the text given to the formatter, and `out` the exact bytes expected back, with the
    // line break at the end.
    struct Case {
        const char* what;
        std::string in;
        std::string out;
    };
    // The layout may change only the space between values. Numbers keep their spelling, so 1.0
    // doesn't become 1 and 1e-05 isn't written out, keys aren't sorted, and Japanese text isn't
    // turned into escapes. In the long list "keys" opens, yet each of its three entries is short
    // enough to stay on a line of its own.
    const Case cases[] = {
        {"vectors and rects on one line", "{\"rect\": {\n \"pos\": [\n  0,\n  -300\n ]}}",
         "{\"rect\": {\"pos\": [0, -300]}}\n"},
        {"key order and numbers as written", R"({"b": 2.5, "a": 1.0, "c": [1e-05, -3]})",
         "{\"b\": 2.5, \"a\": 1.0, \"c\": [1e-05, -3]}\n"},
        {"text stays as it is", R"({"text": "帰ろう \"now\""})",
         "{\"text\": \"帰ろう \\\"now\\\"\"}\n"},
        {"a long list opens, its short entries stay whole",
         "{\"keys\": [" + std::string(R"({"t": 0, "v": [-360, -330]}, )") +
             R"({"t": 1.0, "v": [-360, -318]}, {"t": 2.0, "v": [-360, -330]}]})",
         "{\n  \"keys\": [\n    {\"t\": 0, \"v\": [-360, -330]},\n    {\"t\": 1.0, \"v\": [-360, "
         "-318]},\n    {\"t\": 2.0, \"v\": [-360, -330]}\n  ]\n}\n"},
        {"empty containers", R"({"a": {}, "b": []})", "{\"a\": {}, \"b\": []}\n"},
    };
    for (const auto& c : cases) {
        const auto out = ContentFormat::format(c.in);
        ASSERT_TRUE(out) << c.what << ": " << out.error();
        EXPECT_EQ(out.value(), c.out) << c.what;
        // Laid-out text must come back unchanged. If a second pass still moved something, a
        // freshly formatted file would not count as being in the layout.
        const auto again = ContentFormat::format(out.value());
        ASSERT_TRUE(again);
        EXPECT_EQ(again.value(), out.value()) << c.what << ": formatting twice changes nothing";
    }
    // Input that breaks off after a key must come back as an error with a message, not as half a
    // document.
    const auto broken = ContentFormat::format("{\"a\": ");
    EXPECT_FALSE(broken);
    EXPECT_NE(broken.error().find("not valid JSON"), std::string::npos);
}

TEST(ContentCheck, AStageFileOutOfTheLayoutIsAFinding) {
    TempDir dir;
    fs::copy(TRICKLET_CONTENT_DIR, dir.path(), fs::copy_options::recursive);
    std::string text = readFile(dir.path() / "clips/locker/idle.json");
    // Two spaces in front don't alter the JSON value, so the layout is the only thing wrong with
    // the file and exactly one error is due.
    dir.write("clips/locker/idle.json", "  " + text);
    ContentCheck check(dir.path(), TRICKLET_ICON_DIR);
    auto findings = check.run();
    // Warnings are dropped before counting, so one about the shipped content can't upset the
    // expected single error.
    std::erase_if(findings, [](const Finding& f) { return f.warning; });
    ASSERT_EQ(findings.size(), 1u) << findingsText(findings);
    EXPECT_EQ(findings[0].file, "clips/locker/idle.json");
    EXPECT_NE(findings[0].message.find("content layout"), std::string::npos);
}

}  // namespace
}  // namespace tricklet
