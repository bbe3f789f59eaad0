// Fixture scenes drawn with the software renderer and compared with stored pictures, plus
// the exact pixels that prove each behaviour (so a reference redrawn by mistake cannot
// hide a fault).
#include <gtest/gtest.h>

#include "tests/engine/render/PictureFixture.h"

namespace tricklet {
namespace {

constexpr uint32_t kBlack = 0x000000, kWhite = 0xffffff, kRed = 0xff0000, kGreen = 0x00ff00,
                   kBlue = 0x3080ff;

TEST(Picture, LetterboxesAWideAndATallWindowWithoutStretching) {
    PictureFixture f;
    // 200x160: the 90x160 canvas in the middle, bars of 55 pixels left and right.
    f.draw("Letterbox", 200, 160);
    EXPECT_EQ(f.matchesReference("letterbox_wide"), "");
    EXPECT_TRUE(near(f.pixel(5, 80), kBlack));
    EXPECT_TRUE(near(f.pixel(57, 2), kRed));
    EXPECT_TRUE(near(f.pixel(142, 2), kGreen));
    EXPECT_TRUE(near(f.pixel(100, 80), kBlue));
    // The magenta bar runs past the canvas's right edge: it must stop there.
    EXPECT_TRUE(near(f.pixel(150, 80), kBlack));
    EXPECT_TRUE(near(f.pixel(143, 80), 0xff00ff));

    // 120x300: a 120x213 canvas with bars above and below.
    f.draw("Letterbox", 120, 300);
    EXPECT_EQ(f.matchesReference("letterbox_tall"), "");
    EXPECT_TRUE(near(f.pixel(60, 20), kBlack));
    EXPECT_TRUE(near(f.pixel(2, 46), kRed));
    EXPECT_TRUE(near(f.pixel(2, 253), 0xffff00));
    EXPECT_TRUE(near(f.pixel(117, 253), kWhite));
    EXPECT_TRUE(near(f.pixel(60, 280), kBlack));
}

TEST(Picture, TintsAndBlendsImagesAndCanvasGroups) {
    PictureFixture f;
    f.draw("Tint", 108, 192);
    EXPECT_EQ(f.matchesReference("tint"), "");
    EXPECT_TRUE(near(f.pixel(27, 46), kRed))
        << std::hex << f.pixel(27, 46);  // a white sprite tinted red
    EXPECT_TRUE(near(f.pixel(81, 46), 0x00807f))
        << std::hex << f.pixel(81, 46);  // half-transparent blue on green
    EXPECT_TRUE(near(f.pixel(54, 136), 0x808080))
        << std::hex << f.pixel(54, 136);  // black at group alpha 0.5; hidden red absent
}

TEST(Picture, RotatesAboutThePivotAndMirrors) {
    PictureFixture f;
    f.draw("Rotation", 108, 192);
    EXPECT_EQ(f.matchesReference("rotation"), "");
    // The arm's pivot is its left end at the centre: turned 90 degrees it points up.
    EXPECT_TRUE(near(f.pixel(54, 70), 0xe04040, 24)) << std::hex << f.pixel(54, 70);
    EXPECT_TRUE(near(f.pixel(80, 96), kWhite));
    EXPECT_TRUE(near(f.pixel(54, 110), kWhite));
    // The 45-degree square is a diamond: its top tip is drawn, its old corner is not.
    EXPECT_TRUE(near(f.pixel(54, 128), 0x2060d0, 24)) << std::hex << f.pixel(54, 128);
    EXPECT_TRUE(near(f.pixel(41, 133), kWhite)) << std::hex << f.pixel(41, 133);
}

TEST(Picture, JapaneseAndChineseTextsUseTheirOwnFaces) {
    PictureFixture f;
    SDL_Surface* s = f.draw("Texts", 216, 384);
    EXPECT_EQ(f.matchesReference("texts"), "");
    // The same two characters, drawn in the top half with the Japanese face and in the
    // bottom half with the Simplified Chinese one: the shapes must differ.
    int inked = 0, differ = 0;
    for (int y = 0; y < s->h / 2; ++y)
        for (int x = 0; x < s->w; ++x) {
            const bool top = f.pixel(x, y) != kWhite, bottom = f.pixel(x, y + s->h / 2) != kWhite;
            inked += top;
            differ += top != bottom;
        }
    EXPECT_GT(inked, 1000);
    EXPECT_GT(differ, 150) << "the Japanese and Chinese faces drew the same picture";
}

TEST(Picture, WrapsAlignsAndSpacesTextLines) {
    PictureFixture f;
    f.draw("Wrap", 216, 384);
    EXPECT_EQ(f.matchesReference("wrap"), "");
    // Upper-left English: ink near the rectangle's left edge; lower-right Japanese: near its
    // lower right corner. The empty text in the middle draws nothing.
    auto inkIn = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += f.pixel(x, y) != kWhite;
        return n;
    };
    EXPECT_GT(inkIn(18, 26, 40, 60), 20);
    EXPECT_GT(inkIn(170, 300, 198, 332), 20);
    EXPECT_EQ(inkIn(0, 170, 216, 214), 0);
}

TEST(Picture, RasterisesASpriteOncePerDrawnSize) {
    PictureFixture f;
    f.draw("Sizes", 270, 480);
    EXPECT_EQ(f.matchesReference("sizes"), "");
    EXPECT_EQ(f.renderer().sprites().rasterisations(), 2);  // 50 and 200 pixels
    f.draw("Sizes", 270, 480);
    EXPECT_EQ(f.renderer().sprites().rasterisations(), 2);  // the next frame reuses both
    // The large one is sharp: its blue centre and white ring meet within a pixel or two.
    EXPECT_TRUE(near(f.pixel(135, 315), 0x2060d0, 24)) << std::hex << f.pixel(135, 315);
    EXPECT_TRUE(near(f.pixel(135, 290), kWhite, 24)) << std::hex << f.pixel(135, 290);
    // A sprite whose file is missing draws the placeholder and says which file, once.
    EXPECT_EQ(f.player().log().count("art/nowhere.svg"), 1);
}

}  // namespace
}  // namespace tricklet
