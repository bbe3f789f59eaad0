// Content that asks too much of the loader (numbers no type holds, nesting that would
// overflow the stack, includes that fan out into millions) fails as a content error that
// names its file, never as a crash or a parse that takes minutes.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Engine.h"
#include "engine/data/SceneAsset.h"
#include "tests/support/TempDir.h"

using namespace tricklet;

namespace {

// Returns an empty string when n is zero. The cases use it to build inputs far too long to write
// out, such as 5000 opening brackets.
std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// `n` objects, each the only child of the one before.
std::string nestedChildren(int n, const std::string& leaf = R"({"name": "Leaf"})") {
    // Opens n objects, places the leaf in the innermost and closes them all, so the tree is n + 1
    // objects deep. Passing an include as the leaf continues the nesting in another file.
    return repeat(R"({"name": "N", "children": [)", n) + leaf + repeat("]}", n);
}

// The comma goes before each object but the first, since JSON allows none after the last: two
// objects come out as {"name": "O"}, {"name": "O"}.
std::string objectList(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += std::string(i ? ", " : "") + R"({"name": "O"})";
    return out;
}

// A case passes when one error has both texts, each matched as a part: fileInMessage in the
// error's file, message in its full text.
struct BoundCase {
    const char* name;
    std::map<std::string, std::string> files;  // below the content folder; the scene first
    std::string fileInMessage;
    std::string message;
};

class ContentBoundsTest : public ::testing::TestWithParam<BoundCase> {
  protected:
    // The folder is declared before the engine because the engine's configuration takes its path.
    TempDir content;
    Engine engine{Engine::Config{content.path()}};
};

}  // namespace

TEST_P(ContentBoundsTest, FailsWithAMessageNamingTheFile) {
    const BoundCase& c = GetParam();
    // All files are on disk before parsing begins, so the order in which the map hands them out
    // does not matter.
    for (const auto& [path, text] : c.files) content.write(path, text);
    std::vector<ContentError> errors;
    const auto asset =
        SceneLoader::parseFile(content.path() / "scenes/Test.json", content.path(), errors);
    EXPECT_EQ(asset, nullptr);
    ASSERT_FALSE(errors.empty());
    // Other errors may come before or after the expected one, but file and message must match in
    // the same error.
    bool found = false;
    for (const auto& e : errors)
        found = found || (e.text().find(c.message) != std::string::npos &&
                          e.file.find(c.fileInMessage) != std::string::npos);
    EXPECT_TRUE(found) << "first error: " << errors.front().text();
    EXPECT_LT(errors.size(), 300u) << "a runaway input gives a bounded list of errors";
}

// Each input is sized to reach its own limit. 1e400 exceeds even a double, while 1e39 fits a
// double but not a float. 100 nested children take about 203 levels of JSON, two for each object,
// so they stay under 256 and meet the limit of 64 objects. Across includes, 40 levels in each file
// are fine alone but too deep together. The file with six includes of itself grows 6, 36, 216,
// 1296, 7776, past 4096 by the fifth level. 120 includes of 500 objects make 60000, above 50000.
INSTANTIATE_TEST_SUITE_P(
    Content, ContentBoundsTest,
    ::testing::Values(
        BoundCase{
            "NumberNoTypeHolds",
            {{"scenes/Test.json", R"({"objects": [{"name": "A", "rect": {"pos": [1e400, 0]}}]})"}},
            "Test.json",
            "a number is out of range"},
        BoundCase{"NumberBeyondAFloatInAnInclude",
                  {{"scenes/Test.json", R"({"objects": [{"include": "parts/big.json"}]})"},
                   {"parts/big.json",
                    R"({"name": "B", "components": [{"type": "Gadget", "ratio": 1e39}]})"}},
                  "parts/big.json",
                  "ratio"},
        BoundCase{"ArraysNestedTooDeep",
                  {{"scenes/Test.json",
                    R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "numbers": )" +
                        repeat("[", 5000) + repeat("]", 5000) + "}]}]}"}},
                  "Test.json",
                  "nest more than 256 deep"},
        BoundCase{"ChildrenNestedFiveThousandDeep",
                  {{"scenes/Test.json", R"({"objects": [)" + nestedChildren(5000) + "]}"}},
                  "Test.json",
                  "nest more than 256 deep"},
        BoundCase{"ChildrenNestedTooDeep",
                  {{"scenes/Test.json", R"({"objects": [)" + nestedChildren(100) + "]}"}},
                  "Test.json",
                  "objects nest more than 64 deep"},
        BoundCase{
            "ChildrenNestedTooDeepAcrossIncludes",
            {{"scenes/Test.json",
              R"({"objects": [)" + nestedChildren(40, R"({"include": "parts/deep.json"})") + "]}"},
             {"parts/deep.json", nestedChildren(40)}},
            "parts/deep.json",
            "objects nest more than 64 deep"},
        BoundCase{"AnIncludeFanningOutIntoItself",
                  {{"scenes/Test.json", R"({"objects": [{"include": "parts/self.json"}]})"},
                   {"parts/self.json", R"({"objects": [)" +
                                           repeat(R"({"include": "parts/self.json"}, )", 5) +
                                           R"({"include": "parts/self.json"}]})"}},
                  "parts/self.json",
                  "more than 4096 includes"},
        BoundCase{"TooManyObjects",
                  {{"scenes/Test.json", R"({"objects": [)" +
                                            repeat(R"({"include": "parts/many.json"}, )", 119) +
                                            R"({"include": "parts/many.json"}]})"},
                   {"parts/many.json", R"({"objects": [)" + objectList(500) + "]}"}},
                  "Test.json",
                  "more than 50000 objects"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });
