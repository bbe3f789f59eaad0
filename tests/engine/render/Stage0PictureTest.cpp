// Stage 0's first room as a player sees it, in English and in Japanese: the real content,
// drawn with the software renderer and compared with stored pictures.
#include <gtest/gtest.h>

#include "game/core/StageManager.h"
#include "tests/engine/render/PictureFixture.h"

namespace tricklet {
namespace {

constexpr int kW = 270, kH = 480;

struct Shot {
    std::vector<uint32_t> pixels;
};

Shot stage0(const std::string& language, const std::string& reference) {
    PictureFixture f(TRICKLET_CONTENT_DIR, TRICKLET_ICON_DIR, language);
    f.draw("Main", kW, kH);
    StageManager* manager = StageManager::Instance();
    EXPECT_NE(manager, nullptr);
    if (manager) manager->startStage(0);
    f.player().advance(2.f);  // the mission banner still shows; the tutorial comes at 3 s
    f.draw("Main", kW, kH);
    EXPECT_EQ(f.matchesReference(reference), "");
    Shot shot;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) shot.pixels.push_back(f.pixel(x, y));
    return shot;
}

TEST(Stage0Picture, FirstRoomInEnglishAndJapanese) {
    const Shot en = stage0("en", "stage0_en");
    const Shot ja = stage0("ja", "stage0_ja");
    // The language changes the words and nothing else: the top bar's and the mission
    // banner's texts differ, the room below them and the bar are the same picture.
    int topDiffers = 0, roomDiffers = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool same = near(en.pixels[y * kW + x], ja.pixels[y * kW + x], 8);
            if (same) continue;
            if (y < kH * 35 / 100)
                ++topDiffers;
            else
                ++roomDiffers;
        }
    EXPECT_GT(topDiffers, 50);
    EXPECT_EQ(roomDiffers, 0);
}

}  // namespace
}  // namespace tricklet
