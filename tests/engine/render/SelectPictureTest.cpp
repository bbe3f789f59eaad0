// Stage select as drawn: a completed stage's star stands out from its tile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/render/PictureFixture.h"

namespace tricklet {
namespace {

constexpr int kW = 540, kH = 960;  // half the canvas: one pixel is two canvas units

double luminance(uint32_t rgb) {
    auto channel = [](uint32_t c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel((rgb >> 16) & 0xff) + 0.7152 * channel((rgb >> 8) & 0xff) +
           0.0722 * channel(rgb & 0xff);
}
double contrast(uint32_t a, uint32_t b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(SelectPicture, TheCompletionStarStandsOutFromItsTile) {
    PictureFixture f(TRICKLET_CONTENT_DIR, TRICKLET_ICON_DIR, "en");
    f.draw("PreLoad", kW, kH);
    f.player().frames(2);
    PlayerPrefs::setInt("PLAY_OK_STAGE", 1);
    PlayerPrefs::setInt("STAGE0_Clear", 1);
    PlayerPrefs::setInt("STAGE0_Complete", 1);
    ASSERT_TRUE(f.player().tap("Panel/SafeArea/StartBtn"));
    f.player().advance(0.7f);
    f.player().frames(2);
    f.draw("PreLoad", kW, kH);

    const std::string tile = "SystemUIManager/SafeArea/StageSelectPanel/Grid/Stage1Btn";
    ASSERT_TRUE(f.player().isActive(tile + "/Star"));
    const Rect star = f.player().find(tile + "/Star")->rectTransform().worldRect();
    const Vec2 lo = Camera::worldToCanvas(star.min()), hi = Camera::worldToCanvas(star.max());
    // The tile's own colour, just inside its lower-left corner.
    const Rect box = f.player().find(tile)->rectTransform().worldRect();
    const Vec2 corner = Camera::worldToCanvas(box.min()) + Vec2{30, 40};
    auto px = [](Vec2 c) {
        return std::pair<int, int>{int((c.x + 540) / 2), int((960 - c.y) / 2)};
    };
    const auto [tx, ty] = px(corner);
    const uint32_t tileColour = f.pixel(tx, ty);
    double best = 1;
    const auto [x0, y1] = px(lo);
    const auto [x1, y0] = px(hi);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) best = std::max(best, contrast(f.pixel(x, y), tileColour));
    // Readable as a mark at a glance: the contrast asked of text on a coloured ground.
    EXPECT_GE(best, 4.5) << std::hex << "tile colour " << tileColour;
}

}  // namespace
}  // namespace tricklet
