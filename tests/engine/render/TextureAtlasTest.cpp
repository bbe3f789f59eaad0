// Small pictures share pages: each must come back exactly as it went in, with its border of
// its own edge pixels, never overlapping another, and the room one leaves must serve again.
#include <gtest/gtest.h>

#include <vector>

#include "backends/sdl/TextureAtlas.h"

namespace tricklet {
namespace {

// A software renderer onto a picture as large as a page, to read a page's pixels back.
struct Target {
    explicit Target(int side)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)) {}
    ~Target() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;
    // The page's pixels of `r`.
    std::vector<uint32_t> read(SDL_Texture* page, const SDL_Rect& r) {
        SDL_SetTextureBlendMode(page, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, page, &r, &r);
        SDL_RenderFlush(renderer);
        std::vector<uint32_t> out;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
                out.push_back(static_cast<uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x]);
        return out;
    }
    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

std::vector<uint32_t> pictureOf(int w, int h, uint32_t seed) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < px.size(); ++i)
        px[i] = 0xff000000u | ((seed * 2654435761u + i) & 0xffffff);
    return px;
}

bool overlap(const SDL_Rect& a, const SDL_Rect& b) {
    // With their borders.
    const SDL_Rect A{a.x - 1, a.y - 1, a.w + 2, a.h + 2}, B{b.x - 1, b.y - 1, b.w + 2, b.h + 2};
    return SDL_HasIntersection(&A, &B) == SDL_TRUE;
}

TEST(TextureAtlas, APictureComesBackWithItsEdgePixelsAroundItWholeOrFilledInBands) {
    Target target(64);
    TextureAtlas atlas(target.renderer, SDL_PIXELFORMAT_ARGB8888, 64);
    struct Case {
        int w, h;
        std::vector<int> bands;  // the rows each fill brings
    };
    const Case cases[] = {{5, 4, {4}}, {9, 7, {1, 3, 3}}, {1, 1, {1}}, {12, 2, {1, 1}}};
    uint32_t seed = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        const auto px = pictureOf(c.w, c.h, seed++);
        const auto place = atlas.reserve(c.w, c.h);
        ASSERT_TRUE(place);
        int from = 0;
        for (int rows : c.bands) {
            atlas.fill(place, from, from + rows, px.data() + static_cast<size_t>(from) * c.w, c.w);
            from += rows;
        }
        const SDL_Rect& r = place.rect;
        ASSERT_EQ(r.w, c.w);
        ASSERT_EQ(r.h, c.h);
        const auto got = target.read(place.texture, {r.x - 1, r.y - 1, r.w + 2, r.h + 2});
        for (int y = -1; y <= c.h; ++y)
            for (int x = -1; x <= c.w; ++x) {
                const int sy = std::clamp(y, 0, c.h - 1), sx = std::clamp(x, 0, c.w - 1);
                ASSERT_EQ(got[static_cast<size_t>(y + 1) * (c.w + 2) + (x + 1)],
                          px[static_cast<size_t>(sy) * c.w + sx])
                    << "at " << x << "," << y;
            }
    }
    EXPECT_EQ(atlas.pages(), 1);
}

TEST(TextureAtlas, PicturesNeverOverlapAndTheRoomTheyLeaveServesAgain) {
    Target target(64);
    TextureAtlas atlas(target.renderer, SDL_PIXELFORMAT_ARGB8888, 64, 2);
    EXPECT_FALSE(atlas.takes(40, 30)) << "more than a quarter of a page";
    EXPECT_FALSE(atlas.reserve(63, 2)) << "wider than a page with its border";
    EXPECT_FALSE(atlas.takes(0, 5));
    EXPECT_TRUE(atlas.needsPage(10, 10));
    const auto size = [](int i) { return SDL_Point{6 + (i * 5) % 13, 4 + (i * 3) % 9}; };
    std::vector<TextureAtlas::Place> placed;
    // Places pictures of mixed sizes until the pages are full, each apart from the others.
    const auto fillUp = [&] {
        placed.clear();
        for (int i = 0;; ++i) {
            const auto p = atlas.reserve(size(i).x, size(i).y);
            if (!p) return;
            for (const auto& q : placed)
                if (q.texture == p.texture) {
                    ASSERT_FALSE(overlap(p.rect, q.rect)) << i;
                }
            ASSERT_GE(p.rect.x, 1);
            ASSERT_GE(p.rect.y, 1);
            ASSERT_LE(p.rect.x + p.rect.w + 1, 64);
            ASSERT_LE(p.rect.y + p.rect.h + 1, 64);
            placed.push_back(p);
        }
    };
    fillUp();
    const size_t full = placed.size();
    EXPECT_EQ(atlas.pages(), 2) << "no more pages than allowed";
    EXPECT_GT(full, 30u) << "pages mostly full";
    EXPECT_FALSE(atlas.needsPage(8, 8));
    // What one leaves takes one of its size again.
    for (const size_t k : {size_t{0}, full / 2, full - 1}) {
        SCOPED_TRACE(k);
        const SDL_Rect was = placed[k].rect;
        atlas.release(placed[k]);
        const auto p = atlas.reserve(was.w, was.h);
        ASSERT_TRUE(p);
        for (size_t i = 0; i < placed.size(); ++i)
            if (i != k && placed[i].texture == p.texture) {
                ASSERT_FALSE(overlap(p.rect, placed[i].rect)) << i;
            }
        placed[k] = p;
    }
    EXPECT_EQ(atlas.pages(), 2);
    // All gone: one empty page stays for what comes next, and all the room is whole again.
    for (const auto& p : placed) atlas.release(p);
    EXPECT_EQ(atlas.pages(), 1);
    fillUp();
    EXPECT_EQ(placed.size(), full);
    EXPECT_EQ(atlas.pages(), 2);
}

}  // namespace
}  // namespace tricklet
