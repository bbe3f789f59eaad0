// A large raster kept as strips of textures must draw the very picture one texture does:
// no seam, no row lost or doubled, whichever way the copy is scaled, turned or mirrored.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "backends/sdl/RasterPool.h"
#include "backends/sdl/RasterStrips.h"
#include "backends/sdl/SdlRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Graphics.h"
#include "tests/engine/render/PictureFixture.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace tricklet {
namespace {

// The system's GL driver keeps what it allocates when it loads until the process ends;
// the leak checker would count that against the test.
struct DriverAllocations {
    DriverAllocations() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable();
#endif
    }
    ~DriverAllocations() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
};

TEST(RasterStrips, AreBandsOfOneSizeThatCoverTheRasterWithItsEdgeRowsRepeated) {
    struct Case {
        int w, h;
        size_t bytes;
        size_t strips;  // 1: the raster whole
    };
    const Case cases[] = {
        {1080, 1920, 512u << 10, 17},
        {1080, 1460, 512u << 10, 13},
        {760, 820, 512u << 10, 5},
        {1080, 220, 512u << 10, 1},
        {300, 300, 0, 1},
        {300, 300, 8u << 10, 75},
        {100, 7, 1200, 7},
        {4000, 2, 1u << 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " in " << c.bytes);
        const auto strips = planStrips(c.w, c.h, c.bytes);
        ASSERT_EQ(strips.size(), c.strips);
        if (c.strips == 1) {
            EXPECT_EQ(strips[0].top, 0);
            EXPECT_EQ(strips[0].rows, c.h);
            EXPECT_EQ(strips[0].height, c.h) << "a whole raster is its own size";
            EXPECT_EQ(strips[0].sourceRow(0, c.h), 0);
            continue;
        }
        int next = 0;
        for (const RasterStrip& s : strips) {
            EXPECT_EQ(s.top, next) << "strips follow each other";
            EXPECT_EQ(s.height, strips[0].height) << "one size, so a strip serves another";
            EXPECT_LE(static_cast<size_t>(c.w) * s.height * 4, c.bytes);
            EXPECT_EQ(s.sourceRow(0, c.h), std::max(s.top - 1, 0)) << "the row above";
            EXPECT_EQ(s.sourceRow(s.rows + 1, c.h), std::min(s.top + s.rows, c.h - 1))
                << "the row below";
            for (int k = 1; k <= s.rows; ++k) EXPECT_EQ(s.sourceRow(k, c.h), s.top + k - 1);
            next = s.top + s.rows;
        }
        EXPECT_EQ(next, c.h);
        EXPECT_LE(strips.back().filledRows(), strips.back().height);
    }
}

// One copy of a raster: `src` in raster pixels onto `dst`, mirrored top to bottom or not.
struct CopyCase {
    const char* what;
    SDL_Rect src;
    SDL_FRect dst;
    bool flipY;
};

TEST(RasterStrips, PiecesOfACopyTileItsRectangleAndTurnAboutOnePoint) {
    const auto strips = planStrips(100, 100, 100 * 4 * 12);  // ten rows each
    ASSERT_EQ(strips.size(), 10u);
    const CopyCase cases[] = {
        {"at its size", {0, 0, 100, 100}, {5, 7, 100, 100}, false},
        {"enlarged", {0, 0, 100, 100}, {0.5f, 3.25f, 230.7f, 251.3f}, false},
        {"shrunk", {0, 0, 100, 100}, {0, 0, 33.3f, 41.9f}, false},
        {"a part across strips", {7, 13, 60, 44}, {10, 20, 60, 44}, false},
        {"a part within one strip", {0, 21, 100, 5}, {0, 0, 100, 5}, false},
        {"mirrored", {0, 0, 100, 100}, {3, 4, 150, 180}, true},
        {"a part mirrored", {7, 13, 60, 44}, {10, 20, 90, 66}, true},
    };
    const SDL_FPoint center{31.5f, 47.25f};
    std::vector<StripPiece> pieces;
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.what);
        cutIntoStrips(strips, {}, c.src, c.dst, center, c.flipY, pieces);
        ASSERT_FALSE(pieces.empty());
        // Top to bottom on the output, each piece starts where the one above it ends.
        std::vector<StripPiece> down = pieces;
        std::sort(down.begin(), down.end(),
                  [](const StripPiece& a, const StripPiece& b) { return a.dst.y < b.dst.y; });
        EXPECT_FLOAT_EQ(down.front().dst.y, c.dst.y);
        for (size_t i = 1; i < down.size(); ++i)
            EXPECT_NEAR(down[i].dst.y, down[i - 1].dst.y + down[i - 1].dst.h, 1e-4);
        EXPECT_NEAR(down.back().dst.y + down.back().dst.h, c.dst.y + c.dst.h, 1e-3);
        int rows = 0;
        for (const StripPiece& p : pieces) {
            const RasterStrip& s = strips[p.strip];
            EXPECT_EQ(p.dst.x, c.dst.x);
            EXPECT_EQ(p.dst.w, c.dst.w);
            EXPECT_EQ(p.src.x, c.src.x);
            EXPECT_EQ(p.src.w, c.src.w);
            // Within the strip's own rows (its borrowed ones only filter).
            const int first = s.sourceRow(p.src.y, 100),
                      last = s.sourceRow(p.src.y + p.src.h - 1, 100);
            EXPECT_GE(first, std::max(s.top, c.src.y));
            EXPECT_LE(last, std::min(s.top + s.rows, c.src.y + c.src.h) - 1);
            EXPECT_NEAR(p.dst.h, p.src.h * c.dst.h / c.src.h, 1e-3);
            // Mirrored, the raster's first rows land at the bottom.
            const float fromTop = static_cast<float>(first - c.src.y) * c.dst.h / c.src.h;
            const float expected =
                c.flipY ? c.dst.y + c.dst.h - fromTop - p.dst.h : c.dst.y + fromTop;
            EXPECT_NEAR(p.dst.y, expected, 1e-3);
            // The same point of the output, wherever the piece is.
            EXPECT_NEAR(p.dst.y + p.center.y, c.dst.y + center.y, 1e-3);
            EXPECT_EQ(p.center.x, center.x);
            rows += p.src.h;
        }
        EXPECT_EQ(rows, c.src.h) << "every row of the copy once";
    }
}

// A picture's rows kept short as a rasteriser hands them over, a row at a time.
void keepShort(RasterImage& img) {
    std::vector<uint32_t> kept;
    RowKeeper keeper(img.w, kept);
    for (int y = 0; y < img.h; ++y) keeper.add(img.pixels.data() + static_cast<size_t>(y) * img.w);
    img.spans = keeper.finish();
    if (!img.spans.empty()) img.pixels = std::move(kept);
}

// Rows as letters, a letter a colour: "ab" then twenty "c" rows is a raster of 22 rows.
std::vector<uint32_t> rowsOf(const std::string& letters, int w) {
    std::vector<uint32_t> px;
    for (const char c : letters) px.insert(px.end(), static_cast<size_t>(w), 0xff000000u | c);
    return px;
}

TEST(RasterStrips, LongRunsOfIdenticalRowsKeepTheirFirstAMiddleOneAndTheirLast) {
    struct Case {
        const char* what;
        std::string rows;
        int kept;  // 0: kept as they are, no spans
    };
    const std::string run16(16, 'r'), run15(15, 'r'), run40(40, 's');
    const Case cases[] = {
        {"no run", "abcdefgh", 0},
        {"a run one short of long enough", "ab" + run15 + "cd", 0},
        {"a run in the middle", "ab" + run16 + "cd", 7},
        {"a run at the top", run16 + "cd", 5},
        {"a run at the bottom", "ab" + run40, 5},
        {"all one row", run40, 3},
        {"two runs that touch", run16 + run40 + "x", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int h = static_cast<int>(c.rows.size());
        RasterImage img;
        img.w = 3, img.h = h, img.pixels = rowsOf(c.rows, 3);
        keepShort(img);
        const auto& spans = img.spans;
        ASSERT_EQ(spans.empty(), c.kept == 0);
        if (spans.empty()) {
            EXPECT_EQ(img.pixels, rowsOf(c.rows, 3)) << "every row, as it was";
            continue;
        }
        EXPECT_EQ(keptRows(spans, h), c.kept);
        ASSERT_EQ(img.pixels.size(), static_cast<size_t>(3 * c.kept));
        // Spans follow each other over every row, each stretched one standing for identical
        // rows whose neighbours are the same row again (so filtering reads nothing else).
        int next = 0, kept = 0;
        for (const RowSpan& s : spans) {
            EXPECT_EQ(s.top, next);
            EXPECT_EQ(s.kept, kept);
            if (s.stretched) {
                for (int y = s.top - 1; y <= s.top + s.rows; ++y)
                    EXPECT_EQ(c.rows[y], c.rows[s.top]);
            }
            next += s.rows;
            kept += s.keeps();
        }
        EXPECT_EQ(next, h);
    }
}

TEST(RasterStrips, ACopyOfRowsKeptShortShowsEveryRowWhereTheWholeRasterWould) {
    // Runs of every kind between rows that differ, in strips of a few kept rows.
    const std::string letters =
        "abc" + std::string(30, 'd') + std::string(20, 'e') + "fgh" + std::string(25, 'i') + "j";
    const int w = 4, h = static_cast<int>(letters.size());
    RasterImage img;
    img.w = w, img.h = h, img.pixels = rowsOf(letters, w);
    const auto whole = img.pixels;
    keepShort(img);
    ASSERT_FALSE(img.spans.empty());
    ASSERT_EQ(img.pixels.size(), static_cast<size_t>(w) * img.rowsKept());
    const auto strips = planStrips(w, img.rowsKept(), static_cast<size_t>(w) * 4 * 6);
    ASSERT_GT(strips.size(), 2u);
    const CopyCase cases[] = {
        {"at its size", {0, 0, w, h}, {0, 10, w, static_cast<float>(h)}, false},
        {"enlarged", {0, 0, w, h}, {0, 0, w, 2.5f * h}, false},
        {"shrunk", {0, 0, w, h}, {0, 3, w, 0.7f * h}, false},
        {"a part starting inside a run", {0, 17, w, 50}, {0, 0, w, 50}, false},
        {"mirrored", {0, 0, w, h}, {0, 0, w, 1.5f * h}, true},
    };
    std::vector<StripPiece> pieces;
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.what);
        cutIntoStrips(strips, img.spans, c.src, c.dst, {0, 0}, c.flipY, pieces);
        // Each output row's centre, sampled nearest from the pieces and from the whole raster.
        for (int y = static_cast<int>(std::ceil(c.dst.y)); y + 0.5f < c.dst.y + c.dst.h; ++y) {
            const float at = static_cast<float>(y) + 0.5f;
            float into = (at - c.dst.y) / c.dst.h;
            if (c.flipY) into = 1 - into;
            const float exact = into * static_cast<float>(c.src.h);
            if (std::fabs(exact - std::round(exact)) < 1e-3f) continue;  // on a row's edge
            const int row = c.src.y + static_cast<int>(exact);
            const StripPiece* piece = nullptr;
            for (const StripPiece& p : pieces)
                if (at >= p.dst.y && at < p.dst.y + p.dst.h) piece = &p;
            ASSERT_NE(piece, nullptr) << "output row " << y << " is in no piece";
            float part = (at - piece->dst.y) / piece->dst.h;
            if (c.flipY) part = 1 - part;
            const RasterStrip& s = strips[piece->strip];
            const int k = piece->src.y + static_cast<int>(part * static_cast<float>(piece->src.h));
            const int keptRow = s.sourceRow(k, img.rowsKept());
            EXPECT_EQ(img.pixels[static_cast<size_t>(keptRow) * w],
                      whole[static_cast<size_t>(row) * w])
                << "output row " << y << ", raster row " << row;
        }
    }
}

// One frame of the Strips scene (upright art at the top, turned and mirrored art below) with
// every sprite whole and again with every sprite in strips of a few rows, seams everywhere.
struct Frames {
    std::vector<uint8_t> whole, strips;
    int w = 0, h = 0;
};

std::vector<uint8_t> drawStrips(SDL_Renderer* sdl, size_t stripBytes) {
    Player::Options o;
    o.content = PictureFixture::contentDir();
    o.iconDir = PictureFixture::contentDir() / "icons";
    Player player(o);
    SdlRenderer renderer(sdl, false);
    const Status opened = renderer.open();
    EXPECT_TRUE(opened) << opened.error();
    renderer.sprites().setStripBytes(stripBytes);
    player.loadScene("Strips");
    player.frames(1);
    player.engine().system<RenderSystem>().setRenderer(&renderer);
    player.frames(1);
    player.engine().system<RenderSystem>().setRenderer(nullptr);
    std::vector<uint8_t> out;
    if (SDL_Surface* s = renderer.readPixels()) {
        for (int y = 0; y < s->h; ++y) {
            const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
            out.insert(out.end(), row, row + s->w * 4);
        }
        SDL_FreeSurface(s);
    }
    return out;
}

// How the two frames differ in rows [top, bottom): the largest difference of a channel, and
// the pixels that differ by more than a shade.
struct Difference {
    int largest = 0, pixels = 0;
};
Difference difference(const Frames& f, int top, int bottom) {
    Difference d;
    for (size_t p = static_cast<size_t>(top) * f.w; p < static_cast<size_t>(bottom) * f.w; ++p) {
        int worst = 0;
        for (size_t c = 0; c < 4; ++c)
            worst = std::max(worst, std::abs(int{f.whole[p * 4 + c]} - int{f.strips[p * 4 + c]}));
        d.largest = std::max(d.largest, worst);
        d.pixels += worst > 2;
    }
    return d;
}

constexpr size_t kFewRows = 8u << 10;

TEST(RasterStrips, TheSoftwareRendererDrawsUprightArtFromStripsWithTheSamePixels) {
    for (const auto& [w, h] : {std::pair{540, 960}, std::pair{401, 713}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
        Frames f{drawStrips(sdl, 0), drawStrips(sdl, kFewRows), w, h};
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
        ASSERT_EQ(f.whole.size(), static_cast<size_t>(w) * h * 4);
        ASSERT_EQ(f.strips.size(), f.whole.size());
        // The software renderer turns a picture on a grid of its own, so only the upright half
        // is the same to the bit (it never keeps strips itself).
        EXPECT_EQ(difference(f, 0, h / 2).largest, 0);
    }
}

TEST(RasterStrips, AGpuRendererDrawsFromStripsWhatItDrawsFromOneTexture) {
    const DriverAllocations driver;
    // SDL's offscreen driver draws with the system's GL without a display.
    const char* was = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const std::string before = was ? was : "";
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    const int init = SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, before.empty() ? nullptr : before.c_str());
    if (init != 0) GTEST_SKIP() << SDL_GetError();
    // At the canvas's own size, and at one where every copy is scaled by a little.
    for (const auto& [w, h] : {std::pair{540, 960}, std::pair{401, 713}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        SDL_Window* window =
            SDL_CreateWindow("strips", 0, 0, w, h, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        SDL_Renderer* sdl =
            window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (!sdl) {
            if (window) SDL_DestroyWindow(window);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            GTEST_SKIP() << "no GPU renderer here: " << SDL_GetError();
        }
        Frames f{drawStrips(sdl, 0), drawStrips(sdl, kFewRows), w, h};
        SDL_DestroyRenderer(sdl);
        SDL_DestroyWindow(window);
        ASSERT_EQ(f.whole.size(), static_cast<size_t>(w) * h * 4);
        ASSERT_EQ(f.strips.size(), f.whole.size());
        // Filtering may round a few shades apart where a texture coordinate is worked out
        // from another texture's height, at a pixel here and there on a turned edge; a seam,
        // a lost row or a misplaced piece is a line of pixels, and far more.
        const Difference d = difference(f, 0, h);
        EXPECT_LE(d.largest, 8);
        EXPECT_LE(d.pixels, 10);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The Covered scene (art across the screen, an opaque picture over its middle, a veil over
// that) drawn twice each frame: by a renderer that keeps its art in strips of 96 rows and
// leaves out those the cover hides, and by one that keeps it whole, the picture to match.
struct CoverFixture {
    static constexpr int kW = 540, kH = 960;
    Player player{[] {
        Player::Options o;
        o.content = PictureFixture::contentDir();
        return o;
    }()};
    struct Output {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
        SdlRenderer renderer{sdl, false};
        ~Output() {
            SDL_DestroyRenderer(sdl);
            SDL_FreeSurface(surface);
        }
        std::vector<uint8_t> frame(const std::vector<DrawItem>& list) {
            renderer.render(list);
            const auto* px = static_cast<const uint8_t*>(surface->pixels);
            return {px, px + static_cast<size_t>(surface->pitch) * kH};
        }
    };
    Output culled, whole;
    std::vector<DrawItem> items;

    CoverFixture() {
        EXPECT_TRUE(culled.renderer.open());
        EXPECT_TRUE(whole.renderer.open());
        culled.renderer.sprites().setStripBytes(kW * 4 * 98);
        player.loadScene("Covered");
    }
    GameObject& cover() { return *player.find("Canvas/Cover"); }
    SpriteCache& sprites() { return culled.renderer.sprites(); }
    // One frame: the strips the cover hid, after checking both renderers drew the same.
    int frame() {
        player.frames(1);
        buildDrawList(items);
        const auto a = culled.frame(items), b = whole.frame(items);
        EXPECT_TRUE(a == b) << "a strip left out or drawn wrong";
        return culled.renderer.stripsCovered();
    }
};

TEST(RasterStrips, AStripUnderAnOpaquePictureIsLeftOutLetGoAndBackTheFrameItShows) {
    CoverFixture f;
    EXPECT_EQ(f.frame(), 0) << "a cover that has just come is not one yet";
    // The cover spans output rows 180..780: strips 2 to 7 of the art lie wholly under it.
    EXPECT_EQ(f.frame(), 6);
    const int drawn = f.culled.renderer.stripDraws();
    const size_t held = f.sprites().bytes();
    for (long i = 0; i < SpriteCache::kLetGoFrames; ++i) ASSERT_EQ(f.frame(), 6);
    EXPECT_EQ(f.sprites().stripsLetGo(), 6);
    EXPECT_EQ(f.sprites().bytes(), held - 6 * static_cast<size_t>(CoverFixture::kW) * 4 * 98);
    EXPECT_EQ(f.culled.renderer.stripDraws(), drawn) << "let go, and still not drawn";

    // Gone: the art shows whole in that very frame (frame() compares the pictures).
    f.cover().setActive(false);
    EXPECT_EQ(f.frame(), 0);
    EXPECT_EQ(f.sprites().stripsRestored(), 6);
    EXPECT_EQ(f.culled.renderer.stripDraws(), 10) << "every strip of the art, the cover gone";
    f.cover().setActive(true);
    f.frame();
    EXPECT_EQ(f.frame(), 6) << "back and still: it covers again";
}

// The next screen warmed during the fade draws the art: its strips let go are made again
// then, not all on that screen's first frame.
TEST(RasterStrips, StripsLetGoComeBackWhenTheNextScreenThatDrawsThemIsWarmed) {
    CoverFixture f;
    for (long i = 0; i < SpriteCache::kLetGoFrames + 2; ++i) f.frame();
    ASSERT_EQ(f.sprites().stripsLetGo(), 6);
    f.sprites().prefetch("art:target", {CoverFixture::kW, CoverFixture::kH});
    EXPECT_EQ(f.frame(), 6) << "still covered here";
    EXPECT_EQ(f.sprites().stripsRestored(), 6);
    for (long i = 0; i < SpriteCache::kLetGoFrames + 2; ++i) f.frame();
    EXPECT_EQ(f.sprites().stripsLetGo(), 6) << "not let go again while the next screen wants it";
}

TEST(RasterStrips, ACoverThatMovesOrFadesLeavesNothingOut) {
    CoverFixture f;
    f.frame();
    ASSERT_EQ(f.frame(), 6);
    auto& pos = f.cover().rectTransform().anchoredPosition;
    for (int i = 0; i < 5; ++i) {
        pos.y += 3;
        EXPECT_EQ(f.frame(), 0) << "moving, frame " << i;
    }
    f.frame();
    EXPECT_GT(f.frame(), 0) << "at rest again";
    auto& tint = f.cover().getComponent<Image>()->color;
    for (const float a : {0.99f, 0.9f, 0.5f}) {
        tint.a = a;
        EXPECT_EQ(f.frame(), 0) << "fading, alpha " << a;
        EXPECT_EQ(f.frame(), 0) << "faded, alpha " << a;
    }
    EXPECT_EQ(f.sprites().stripsLetGo(), 0);
}

}  // namespace
}  // namespace tricklet
