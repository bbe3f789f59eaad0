#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "backends/sdl/Letterbox.h"
#include "backends/sdl/SpriteCache.h"
#include "backends/sdl/TextLayout.h"

namespace tricklet {
namespace {

TEST(Letterbox, FitsTheCanvasUnstretchedAndCentredInAnyShape) {
    struct Case {
        int w, h;
    };
    const Case cases[] = {{1080, 1920}, {2160, 1920}, {1080, 3840}, {1920, 1080}, {20000, 90},
                          {90, 20000},  {1, 1},       {0, 0},       {541, 961},   {3024, 1964}};
    for (const auto& c : cases) {
        const Rect v = letterbox(c.w, c.h);
        const float W = static_cast<float>(std::max(c.w, 1)),
                    H = static_cast<float>(std::max(c.h, 1));
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        EXPECT_GE(v.width, 1);
        EXPECT_GE(v.height, 1);
        EXPECT_GE(v.x, 0);
        EXPECT_GE(v.y, 0);
        EXPECT_LE(v.x + v.width, W);
        EXPECT_LE(v.y + v.height, H);
        // Touches two opposite edges (or is as large as a pixel allows), centred between the
        // others.
        EXPECT_TRUE(v.width >= W - 1 || v.height >= H - 1);
        EXPECT_LE(std::fabs((W - v.width) / 2 - v.x), 1.f);
        EXPECT_LE(std::fabs((H - v.height) / 2 - v.y), 1.f);
        // The canvas's shape, to within the rounding of a pixel.
        if (v.width > 20 && v.height > 20) {
            EXPECT_NEAR(v.width / v.height, 1080.f / 1920.f, 1.5f / v.height);
        }
    }
}

// Every character is 10 units wide, so the breaks are easy to read.
float fixed(const std::string& s) {
    float n = 0;
    for (size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xc0) != 0x80) n += 10;
    return n;
}

TEST(TextLayout, BreaksAtSpacesBetweenCjkCharactersAndAtNewlines) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"Tap the box", 1000, {"Tap the box"}},
        {"Tap the box twice", 90, {"Tap the", "box twice"}},
        {"Tap   the", 40, {"Tap", "the"}},
        {"家に帰ろう", 30, {"家に帰", "ろう"}},
        // A closing mark never starts a line: it goes with the character before it.
        {"帰ろう。", 30, {"帰ろ", "う。"}},
        {"「家」へ", 20, {"「家", "」へ"}},
        {"one\ntwo", 1000, {"one", "two"}},
        {"one\n\ntwo", 1000, {"one", "", "two"}},
        // A word wider than the line is cut between its letters.
        {"abcdefgh", 30, {"abc", "def", "gh"}},
        {"Stage1 ステージ", 60, {"Stage1", "ステージ"}},
    };
    for (const auto& c : cases) EXPECT_EQ(wrapLines(c.text, c.width, fixed), c.lines) << c.text;
}

TEST(TextLayout, BrokenUtf8StillLaysOut) {
    const std::string broken =
        "ab\xe3\x81"
        "cd";
    const auto lines = wrapLines(broken, 1000, fixed);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], broken);
}

TEST(SpriteCache, SizesRoundUpByAtMostFourPercent) {
    for (float px : {1.f, 17.3f, 48.f, 49.f, 100.f, 360.f, 1000.f, 2999.f}) {
        const int b = SpriteCache::bucket(px);
        EXPECT_GE(b, static_cast<int>(std::ceil(px - 0.01f))) << px;
        EXPECT_LE(b, std::ceil(px * 1.04f) + 1) << px;
    }
    // A sprite growing from 50 to 500 pixels is rasterised a few dozen times, not 450.
    std::set<int> sizes;
    for (int px = 50; px <= 500; ++px) sizes.insert(SpriteCache::bucket(static_cast<float>(px)));
    EXPECT_LT(sizes.size(), 70u);
}

}  // namespace
}  // namespace tricklet
