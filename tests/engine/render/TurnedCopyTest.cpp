// The software renderer keeps turned and mirrored pictures of still graphics: drawn from
// those copies, a frame must be the very same pixels as one turned on the spot.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/engine/render/PictureFixture.h"

namespace tricklet {
namespace {

std::vector<uint8_t> pixelsOf(const SDL_Surface* s) {
    std::vector<uint8_t> out;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        out.insert(out.end(), row, row + s->w * 4);
    }
    return out;
}

TEST(TurnedCopies, AStillTurnedFrameIsDrawnFromKeptCopiesWithTheSamePixels) {
    PictureFixture f;
    for (const auto& [w, h] : {std::pair{108, 192}, std::pair{270, 480}}) {
        // The first frame turns each picture on the spot (nothing is kept for a graphic seen once).
        const auto direct = pixelsOf(f.draw("Rotation", w, h));
        EXPECT_EQ(f.renderer().turns().copies(), 0u);
        // The arm (a colour rectangle), the diamond and the mirrored icon hold still.
        const auto kept = pixelsOf(f.draw("Rotation", w, h));
        EXPECT_EQ(f.renderer().turns().copies(), 3u);
        EXPECT_TRUE(direct == kept) << w << "x" << h;
        EXPECT_TRUE(pixelsOf(f.draw("Rotation", w, h)) == direct) << w << "x" << h;
        EXPECT_EQ(f.renderer().turns().copies(), 3u);
    }
}

}  // namespace
}  // namespace tricklet
