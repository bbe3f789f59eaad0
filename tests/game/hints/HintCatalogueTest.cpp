/*
 * Checks the shipped hint catalogue and the choice of text column for a device language. Most
 * tests load the real content through catalogue(), which turns each loader error into a test
 * failure, and compare records by position or through findHint(). One test writes a faulty
 * catalogue into a temporary directory to see what is reported and what survives, and the last
 * builds its record in memory. Every test loads for itself, so no state passes between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/hints/HintCatalogue.h"
#include "game/hints/HintLanguage.h"
#include "tests/support/TempDir.h"

namespace tricklet {
namespace {

// The result points into `list`, so the vector must outlive it and stay unchanged. Callers
// therefore keep the catalogue in a named local. Null means that no record has this pair.
const HintData* findHint(const std::vector<HintData>& list, int stage, int hint) {
    for (const HintData& h : list) {
        if (h.stage == stage && h.hint == hint) return &h;
    }
    return nullptr;
}

// The shipped catalogue, which reads without a fault.
std::vector<HintData> catalogue() {
    std::vector<ContentError> errors;
    auto list = loadHintCatalogue(TRICKLET_CONTENT_DIR, errors);
    // A non-fatal failure: the test is marked as failed, but the records that could be read are
    // still returned.
    for (const auto& e : errors) ADD_FAILURE() << e.text();
    return list;
}

long lineBreaks(const std::string& s) {
    return std::count(s.begin(), s.end(), '\n');
}

TEST(HintCatalogue, HoldsFiftyNineHintsInStageThenHintOrder) {
    const auto list = catalogue();
    ASSERT_EQ(list.size(), 59u);

    // `i` runs on across stages and is the expected position: stage 3 fills records 9 and 10, so
    // stage 4 starts at 11.
    std::size_t i = 0;
    for (int stage = 0; stage < 20; ++stage) {
        // Stage 3 is the one stage with two hints, which gives 19 * 3 + 2 = 59 records.
        const int hints = stage == 3 ? 2 : 3;
        for (int hint = 0; hint < hints; ++hint, ++i) {
            ASSERT_LT(i, list.size());
            EXPECT_EQ(list[i].stage, stage) << "record " << i;
            EXPECT_EQ(list[i].hint, hint) << "record " << i;
        }
    }
    EXPECT_EQ(i, list.size());
    EXPECT_EQ(findHint(list, 3, 2), nullptr);
}

TEST(HintCatalogue, FreshRecordsAreSetAndUnwatched) {
    auto list = catalogue();
    for (const HintData& h : list) {
        EXPECT_TRUE(h.isSet);
        EXPECT_FALSE(h.isWatched);
    }
    // Records 0 to 2 belong to stage 0, so index 4 is stage 1, hint 1.
    list[4].setWatchedFlag();
    EXPECT_TRUE(list[4].isWatched);
    // Each catalogue is its own copy: watching a hint in one leaves a new one untouched.
    EXPECT_FALSE(catalogue()[4].isWatched);
}

// Texts are compared exactly, so the spaces around a line break count as well.
TEST(HintCatalogue, KeepsTheTextsGivenInAllThreeLanguages) {
    struct Row {
        int stage, hint;
        const char* ja;
        const char* en;
        const char* zh;
    };
    const Row rows[] = {
        {0, 0, "使えるアイテムを探そう", "Find something that can be used.",
         "找到的东西，都可以使用。"},
        {0, 2, "ロープをロッカーに使ってみよう。(ドラッグ&ドロップで使えるよ)",
         "Use the rope to the locker. (with drag-and-drop)", "使用绳索更衣室。 （与拖动和放下）"},
        {3, 1, "犬を無視して食べ続けよう", "Keep ignoring the dog.", "继续忽略了狗。"},
        {12, 0, "アイテムはすべてジャンプボタンにしか使えないよ。\n正解は1つだけだよ",
         "All items can be used only to the jump button. \n Only one item is correct.",
         "所有的项目可以只用于跳跃键。\n只能有一个选项是正确的。"},
        {16, 1, "何かをした後、10秒待とう。何かが起こるよ",
         "Wait 10 seconds after you've done something. Something happens.",
         "等待10秒钟，你已经做了一些之后。有事情发生。"},
    };
    const auto list = catalogue();
    for (const Row& r : rows) {
        const HintData* h = findHint(list, r.stage, r.hint);
        // Stops the test before a missing record is dereferenced below.
        ASSERT_NE(h, nullptr) << r.stage << "." << r.hint;
        EXPECT_EQ(h->ja, r.ja) << r.stage << "." << r.hint;
        EXPECT_EQ(h->en, r.en) << r.stage << "." << r.hint;
        EXPECT_EQ(h->zh, r.zh) << r.stage << "." << r.hint;
    }
}

// Misspellings and the space after a line break are part of the expected text. Correcting one in
// the catalogue fails this test until its row is changed too.
TEST(HintCatalogue, KeepsTheEnglishQuirksAsWritten) {
    struct Row {
        int stage, hint;
        const char* en;
    };
    const Row rows[] = {
        {1, 1, "Get a bucket"},
        {7, 1, "Do somthing before you press the button 2."},
        {7, 2, "tap the chalk on the blackboard before you press the button 2."},
        {9, 2,
         "Use the shovel to the upper left side of the ground and get the umbrella.\n Give it to "
         "the girl."},
        {13, 0,
         "Picking up the coin and give it to the girl. \n Tap the machine and the stuffed animal "
         "will move."},
        {19, 2,
         "Tap the place the man was standing and get the fire extinguisher.\n Give it to the girl"},
    };
    const auto list = catalogue();
    for (const Row& r : rows) {
        const HintData* h = findHint(list, r.stage, r.hint);
        ASSERT_NE(h, nullptr) << r.stage << "." << r.hint;
        EXPECT_EQ(h->en, r.en) << r.stage << "." << r.hint;
    }
}

TEST(HintCatalogue, EveryHintHasAllThreeLanguagesWithTheEnglishLineBreaks) {
    for (const HintData& h : catalogue()) {
        const std::string where = std::to_string(h.stage) + "." + std::to_string(h.hint);
        EXPECT_FALSE(h.ja.empty()) << where;
        EXPECT_FALSE(h.en.empty()) << where;
        EXPECT_FALSE(h.zh.empty()) << where;
        // Only the number of breaks has to agree, not their place: stage 12, hint 0 has one in
        // each language.
        EXPECT_EQ(lineBreaks(h.ja), lineBreaks(h.en)) << where;
        EXPECT_EQ(lineBreaks(h.zh), lineBreaks(h.en)) << where;
        // A translation left in English, or Japanese pasted into the Chinese column, shows up
        // as a duplicate column.
        EXPECT_NE(h.ja, h.en) << where;
        EXPECT_NE(h.zh, h.en) << where;
        EXPECT_NE(h.ja, h.zh) << where;
    }
}

// A catalogue written wrong says where, and keeps the hints that are well written.
TEST(HintCatalogue, AFaultyFileNamesEachFaultAndKeepsTheGoodHints) {
    TempDir content;
    std::filesystem::create_directories(content.path() / "hints");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the loader opens it.
    std::ofstream(content.path() / "hints" / "catalogue.json") << R"({"stages": [
        {"stage": 0, "title": "ok", "hints": [
            {"hint": 0, "ja": "ja", "en": "en", "zh": "zh"},
            {"hint": 1, "ja": "ja", "en": "en"},
            "two"]},
        {"title": "no stage number", "hints": []}]})";
    std::vector<ContentError> errors;
    const auto list = loadHintCatalogue(content.path(), errors);
    // Only hint 0 survives: hint 1 lacks its Chinese text, the third element is a string, and the
    // second stage has no number.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].en, "en");
    ASSERT_EQ(errors.size(), 3u);
    // Pointers count array positions from zero, not stage or hint numbers, so the stage without a
    // number can still be named as /stages/1.
    EXPECT_EQ(errors[0].pointer, "/stages/0/hints/1");
    EXPECT_NE(errors[0].message.find("ja, en and zh"), std::string::npos);
    EXPECT_EQ(errors[1].pointer, "/stages/0/hints/2");
    EXPECT_EQ(errors[2].pointer, "/stages/1");
    EXPECT_EQ(errors[2].file, "hints/catalogue.json");

    std::vector<ContentError> missing;
    EXPECT_TRUE(loadHintCatalogue(content.path() / "nowhere", missing).empty());
    EXPECT_EQ(missing.size(), 1u) << "a missing catalogue is reported";
}

TEST(HintLanguage, OnlyANamedChineseScriptReadsTheChineseColumn) {
    // Each column holds a different text, so reading the wrong one shows up in the comparison.
    const HintData hint(12, 0, "ja text", "en text", "zh text");
    struct Case {
        SystemLanguage lang;
        TableLanguage column;
        const char* text;
    };
    const Case cases[] = {
        {SystemLanguage::Japanese, TableLanguage::Ja, "ja text"},
        {SystemLanguage::ChineseSimplified, TableLanguage::Zh, "zh text"},
        {SystemLanguage::ChineseTraditional, TableLanguage::Zh, "zh text"},
        {SystemLanguage::Chinese, TableLanguage::En, "en text"},
        {SystemLanguage::German, TableLanguage::En, "en text"},
        {SystemLanguage::English, TableLanguage::En, "en text"},
        {SystemLanguage::Other, TableLanguage::En, "en text"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tableLanguage(c.lang), c.column) << toString(c.lang);
        EXPECT_EQ(hintText(hint, c.lang), c.text) << toString(c.lang);
    }
}

}  // namespace
}  // namespace tricklet
