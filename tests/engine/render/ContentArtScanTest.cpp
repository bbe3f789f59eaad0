#include <gtest/gtest.h>

#include "backends/sdl/ContentArt.h"
#include "tests/support/TempDir.h"

using namespace tricklet;

// The art scan walks every content file before the window shows anything: a file nested
// 100,000 deep must neither overflow the stack nor hide the sprites it names.
TEST(ContentArtScan, WalksContentNestedFarBeyondAnyStack) {
    TempDir content;
    const int depth = 100000;
    content.write("scenes/deep.json",
                  std::string(depth, '[') + "\"art:deep/star\"" + std::string(depth, ']'));
    EXPECT_EQ(contentSprites(content.path()), std::set<std::string>{"art:deep/star"});
}
