#include <gtest/gtest.h>

#include "engine/data/JsonDocument.h"

using namespace tricklet;

namespace {

TEST(JsonDocumentTest, NestingIsCappedBeforeParsing) {
    std::string error;
    EXPECT_TRUE(JsonDocument::parse(R"({"a": [[1, "[[[[["]]})", error, 3));
    EXPECT_FALSE(JsonDocument::parse("[[[[1]]]]", error, 3));
    EXPECT_EQ(error, "the document is nested deeper than 3 levels");
    EXPECT_FALSE(JsonDocument::parse(std::string(100000, '[') + std::string(100000, ']'), error));
    EXPECT_FALSE(JsonDocument::parse(R"({"a": )", error));
    EXPECT_EQ(error, "the document is not JSON");
}

}  // namespace
