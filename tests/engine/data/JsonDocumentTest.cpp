/*
 * Checks that JsonDocument::parse refuses over-deep nesting and cut-off text with different
 * messages.
 */
#include <gtest/gtest.h>

#include "engine/data/JsonDocument.h"

using namespace tricklet;

namespace {

TEST(JsonDocumentTest, NestingIsCappedBeforeParsing) {
    // Object, list, list makes exactly 3 levels; the brackets inside the string do not count.
    EXPECT_TRUE(JsonDocument::parse(R"({"a": [[1, "[[[[["]]})", 3));
    auto deep = JsonDocument::parse("[[[[1]]]]", 3);
    EXPECT_FALSE(deep);
    EXPECT_EQ(deep.error(), "the document is nested deeper than 3 levels");
    EXPECT_FALSE(JsonDocument::parse(std::string(100000, '[') + std::string(100000, ']')));
    auto cut = JsonDocument::parse(R"({"a": )");
    EXPECT_FALSE(cut);
    EXPECT_EQ(cut.error(), "the document is not JSON");
}

}  // namespace
