// Sprites are rasterised on worker threads and kept on disk between runs; neither may change
// a pixel of what the screen shows.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>
#if defined(__linux__)
#include <unistd.h>
#endif

#include "backends/sdl/RasterPool.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/SpriteCache.h"
#include "backends/sdl/SvgStretch.h"
#include "backends/sdl/TextCache.h"
#include "backends/sdl/TextureFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Reflect.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteSource.h"
#include "tests/engine/render/PictureFixture.h"
#include "tests/support/TempDir.h"

namespace tricklet {
namespace test {

// Hands over to the next screen as soon as it starts, as the start-up scene does.
class HandOver : public Component {
  public:
    static void reflect(Reflect<HandOver>&) {}
    std::string next;

  protected:
    void start() override { SceneManager::loadScene(next); }
};
TRICKLET_REGISTER(HandOver);

}  // namespace test

namespace {
namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct Art {
    std::string sprite;
    int w, h;
};

// Our own art at its size and stretched, and an icon of the set.
const Art kArt[] = {{"art:title/background", 270, 480},
                    {"art:main/btn_ok", 300, 90},
                    {"art:main/slot", 37, 91},
                    {"icon:key", 128, 128}};

std::shared_ptr<const std::string> svgOf(const std::string& sprite, Vec2& native) {
    const auto path = SpriteSource::resolve(sprite, TRICKLET_CONTENT_DIR);
    native = SpriteSource::nativeSize(*path).value_or(Vec2{});
    return std::make_shared<const std::string>(readFile(*path));
}

// The picture as the main thread made it before workers did: SDL2_image on the stretched
// SVG, in the screen's channel order.
std::vector<uint32_t> mainThreadRaster(const std::string& svg, Vec2 native, int w, int h) {
    const std::string sized = stretchedSvg(svg, native, w, h);
    SDL_RWops* rw = SDL_RWFromConstMem(sized.data(), static_cast<int>(sized.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        std::memcpy(px.data() + static_cast<size_t>(y) * w,
                    static_cast<uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch,
                    static_cast<size_t>(w) * 4);
    SDL_FreeSurface(argb);
    return px;
}

// A software renderer onto a small picture, for the caches to make their textures with.
struct SoftwareTarget {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    SoftwareTarget() = default;
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;
    ~SoftwareTarget() {
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
};

class RasterPipeline : public ::testing::Test {
  protected:
    void SetUp() override { SpriteSource::setIconDir(TRICKLET_ICON_DIR); }
};

TEST_F(RasterPipeline, AWorkerRasterIsTheMainThreadRaster) {
    // The second budget holds less than any picture: each is made alone, and waiting for
    // all of them takes what is done meanwhile rather than stalling the workers.
    for (const size_t budget : {RasterPool::kBudgetBytes, size_t{1}}) {
        SCOPED_TRACE(budget);
        RasterPool pool({}, 3, budget);
        std::vector<std::pair<uint64_t, const Art*>> asked;
        std::vector<Vec2> natives(std::size(kArt));
        for (size_t i = 0; i < std::size(kArt); ++i) {
            const auto svg = svgOf(kArt[i].sprite, natives[i]);
            // Twice each, so several workers rasterise the same picture at once.
            for (int k = 0; k < 2; ++k)
                asked.emplace_back(pool.submit(svg, natives[i], kArt[i].w, kArt[i].h), &kArt[i]);
        }
        auto done = pool.take(true);
        ASSERT_EQ(done.size(), asked.size());
        for (const auto& d : done) {
            const auto it = std::find_if(asked.begin(), asked.end(),
                                         [&](const auto& a) { return a.first == d.ticket; });
            ASSERT_NE(it, asked.end());
            const Art& art = *it->second;
            SCOPED_TRACE(art.sprite);
            Vec2 native;
            const auto svg = svgOf(art.sprite, native);
            ASSERT_TRUE(d.image.ok()) << d.error;
            EXPECT_TRUE(d.rasterised);
            EXPECT_EQ(d.image.w, art.w);
            EXPECT_EQ(d.image.h, art.h);
            EXPECT_TRUE(d.image.pixels == mainThreadRaster(*svg, native, art.w, art.h));
        }
    }
}

TEST_F(RasterPipeline, TakingWithoutWaitingTakesWhatFitsTheRoomGiven) {
    RasterPool pool({}, 2);
    Vec2 native;
    const auto svg = svgOf("icon:key", native);
    for (int i = 0; i < 4; ++i) pool.submit(svg, native, 64, 64);
    while (pool.pending() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(pool.take(false, 0).empty()) << "no room";
    EXPECT_EQ(pool.take(false, RasterPool::bytesOf(64, 64) + 1).size(), 1u);
    EXPECT_EQ(pool.take(false, 1).size(), 1u) << "at least one when there is any room";
    EXPECT_EQ(pool.take(false).size(), 2u);
}

TEST_F(RasterPipeline, ASecondRunReadsTheRasterFromDiskAndADamagedEntryIsRasterisedAgain) {
    TempDir tmp;
    Vec2 native;
    const auto svg = svgOf("art:main/btn_ok", native);
    auto once = [&](bool& rasterised) {
        RasterPool pool(DiskCache(tmp.path()), 1);
        pool.submit(svg, native, 300, 90);
        auto done = pool.take(true);
        rasterised = done.at(0).rasterised;
        return done.at(0).image.pixels;
    };
    bool rasterised = false;
    const auto first = once(rasterised);
    EXPECT_TRUE(rasterised);
    EXPECT_EQ(once(rasterised), first);
    EXPECT_FALSE(rasterised) << "read back from the cache";
    // A damaged file, as a crash in the middle of a write on another system could leave.
    const fs::path entry = tmp.path() / (RasterPool::keyOf(*svg, 300, 90) + ".bin");
    ASSERT_TRUE(fs::exists(entry));
    fs::resize_file(entry, fs::file_size(entry) / 3);
    EXPECT_EQ(once(rasterised), first);
    EXPECT_TRUE(rasterised);
    EXPECT_EQ(once(rasterised), first);
    EXPECT_FALSE(rasterised) << "rewritten whole";
    // Another size is another entry.
    RasterPool pool(DiskCache(tmp.path()), 1);
    pool.submit(svg, native, 150, 45);
    EXPECT_TRUE(pool.take(true).at(0).rasterised);
}

// A GPU renderer's rasters are made in its own channel order: the same picture as the
// software renderer's with red and blue in each other's place, whether rasterised now or read
// back, and kept on disk apart from the software renderer's (whose entries keep their key).
TEST_F(RasterPipeline, AnAbgrRasterIsTheArgbRasterWithRedAndBlueSwappedAndIsKeptApart) {
    TempDir tmp;
    Vec2 native;
    // Opaque art of many colours, and a stretched sprite with transparent parts.
    for (const Art& art : {Art{"art:title/background", 270, 480}, Art{"art:main/card", 190, 215}}) {
        SCOPED_TRACE(art.sprite);
        const auto svg = svgOf(art.sprite, native);
        EXPECT_EQ(RasterPool::keyOf(*svg, art.w, art.h),
                  RasterPool::keyOf(*svg, art.w, art.h, SDL_PIXELFORMAT_ARGB8888));
        EXPECT_NE(RasterPool::keyOf(*svg, art.w, art.h),
                  RasterPool::keyOf(*svg, art.w, art.h, SDL_PIXELFORMAT_ABGR8888));
        for (const bool keepShort : {false, true})
            for (const bool fromDisk : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << "kept short " << keepShort << ", from disk " << fromDisk);
                RasterPool pool(DiskCache(tmp.path()), 2);
                pool.submit(svg, native, art.w, art.h, keepShort, SDL_PIXELFORMAT_ARGB8888);
                pool.submit(svg, native, art.w, art.h, keepShort, SDL_PIXELFORMAT_ABGR8888);
                auto done = pool.take(true);
                ASSERT_EQ(done.size(), 2u);
                if (done[0].ticket > done[1].ticket) std::swap(done[0], done[1]);
                const RasterImage &argb = done[0].image, &abgr = done[1].image;
                ASSERT_TRUE(argb.ok()) << done[0].error;
                ASSERT_TRUE(abgr.ok()) << done[1].error;
                EXPECT_EQ(done[0].rasterised, !fromDisk && !keepShort);
                EXPECT_EQ(done[1].rasterised, !fromDisk && !keepShort);
                EXPECT_EQ(argb.format, Uint32{SDL_PIXELFORMAT_ARGB8888});
                EXPECT_EQ(abgr.format, Uint32{SDL_PIXELFORMAT_ABGR8888});
                ASSERT_EQ(abgr.pixels.size(), argb.pixels.size());
                size_t differ = 0;
                for (size_t i = 0; i < argb.pixels.size(); ++i)
                    differ += abgr.pixels[i] != inFormat(argb.pixels[i], SDL_PIXELFORMAT_ABGR8888);
                EXPECT_EQ(differ, 0u);
                EXPECT_NE(abgr.pixels, argb.pixels) << "the art has colours";
                // What reads only alpha is the same for both.
                EXPECT_EQ(abgr.spans.size(), argb.spans.size());
                EXPECT_EQ(abgr.rowsKept(), argb.rowsKept());
                EXPECT_EQ(abgr.opaque, argb.opaque);
                EXPECT_TRUE(SDL_RectEquals(&abgr.visible, &argb.visible));
                EXPECT_EQ(abgr.opaqueTop, argb.opaqueTop);
                EXPECT_EQ(abgr.opaqueBottom, argb.opaqueBottom);
            }
        for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888})
            EXPECT_TRUE(
                fs::exists(tmp.path() / (RasterPool::keyOf(*svg, art.w, art.h, format) + ".bin")));
    }
}

TEST_F(RasterPipeline, ARasterInAnotherFormatFailsSayingSo) {
    Vec2 native;
    const auto svg = svgOf("icon:key", native);
    RasterPool pool({}, 1);
    pool.submit(svg, native, 32, 32, false, SDL_PIXELFORMAT_RGB565);
    const auto done = pool.take(true);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_FALSE(done[0].image.ok());
    EXPECT_NE(done[0].error.find("SDL_PIXELFORMAT_RGB565"), std::string::npos) << done[0].error;
    EXPECT_FALSE(rasteriseSvg(*svg, native, 32, 32, SDL_PIXELFORMAT_RGBA8888));
}

#if defined(__linux__)
// An upload's rows already in textures leave memory on a worker, in order with the frees:
// the pages before the point given read as zeros afterwards, the rest are untouched.
TEST_F(RasterPipeline, AReleaseGivesBackThePagesBeforeItsPointAndThenTheBufferIsFreed) {
    RasterPool pool({}, 2);
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    std::vector<uint32_t> pixels(4u << 18, 0xffffffffu);   // 4 MB: a mapping of its own
    const size_t words = pixels.size(), point = 2u << 20;  // bytes
    for (const size_t to : {point / 2, point}) pool.release(pixels.data(), to);
    const auto* bytes = reinterpret_cast<const volatile uint8_t*>(pixels.data());
    const size_t lastReleased = (reinterpret_cast<uintptr_t>(bytes) + point) / page * page -
                                reinterpret_cast<uintptr_t>(bytes) - 1;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (bytes[lastReleased] != 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(bytes[lastReleased], 0) << "the pages before the point are given back";
    size_t kept = 0;
    for (size_t i = (lastReleased + 1) / 4; i < words; ++i) kept += pixels[i] == 0xffffffffu;
    EXPECT_EQ(kept, words - (lastReleased + 1) / 4) << "the rest still hold the picture";
    pool.dispose(std::move(pixels));
}
#endif

// Flat art keeps each long run of identical rows short, in memory and on disk, and is the
// same picture for it whether rasterised now or read back, kept short or given every row.
TEST_F(RasterPipeline, ARasterKeptShortIsTheSamePictureRasterisedOrReadBack) {
    TempDir tmp;
    Vec2 native;
    const auto svg = svgOf("art:main/card", native);
    const int w = 380, h = 430;
    const auto expected = mainThreadRaster(*svg, native, w, h);
    for (const bool keepShort : {true, false, true}) {
        for (const bool fromDisk : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "kept short " << keepShort << ", from disk " << fromDisk);
            if (!fromDisk)
                fs::remove_all(tmp.path() / "entries"), fs::create_directories(tmp.path());
            RasterPool pool(DiskCache(tmp.path() / "entries"), 1);
            pool.submit(svg, native, w, h, keepShort);
            auto done = pool.take(true);
            ASSERT_EQ(done.size(), 1u);
            const RasterImage& img = done[0].image;
            EXPECT_EQ(done[0].rasterised, !fromDisk);
            EXPECT_EQ(img.spans.empty(), !keepShort);
            ASSERT_EQ(img.pixels.size(), static_cast<size_t>(w) * img.rowsKept());
            if (keepShort) {
                EXPECT_LT(img.rowsKept(), h / 4) << "a card is mostly its middle row";
            }
            std::vector<uint32_t> rows;
            for (int y = 0; y < h; ++y) {
                int kept = y;
                for (const RowSpan& s : img.spans)
                    if (y >= s.top && y < s.top + s.rows) kept = s.keptRow(y - s.top);
                rows.insert(rows.end(), img.pixels.begin() + static_cast<std::ptrdiff_t>(kept) * w,
                            img.pixels.begin() + static_cast<std::ptrdiff_t>(kept + 1) * w);
            }
            EXPECT_TRUE(rows == expected);
            // The card's border rows are not opaque, its middle is: the cover is worked out
            // the same either way.
            EXPECT_GT(img.opaqueBottom - img.opaqueTop, h / 2);
        }
    }
}

// The window's renderer never waits for a raster after a screen's first frame: what is not
// ready is left out for a frame, or drawn scaled from another raster of the same sprite.
TEST_F(RasterPipeline, TheWindowDrawsWhatIsReadyAndKeepsRastersForTheScreenAndTheOneBefore) {
    SoftwareTarget target;
    SDL_Renderer* sdl = target.sdl;
    {
        Player player;  // sprites resolve below the running engine's content
        SpriteCache cache(sdl, /*waitForRasters*/ false);
        const int owner = 0;
        EXPECT_EQ(cache.sprite("art:main/btn_ok", {100, 30}, &owner).texture, nullptr)
            << "asked for, not made on this frame";
        cache.collect(true);
        const auto small = cache.sprite("art:main/btn_ok", {100, 30}, &owner);
        ASSERT_NE(small.texture, nullptr);
        // A tween: a new size every frame is drawn scaled from that one raster.
        for (int f = 1; f <= 10; ++f) {
            cache.endFrame();
            EXPECT_EQ(
                cache.sprite("art:main/btn_ok", {100.f + f * 10, 30.f + f * 3}, &owner).texture,
                small.texture);
            cache.collect(true);
        }
        EXPECT_EQ(cache.rasterCount(), 1u);
        EXPECT_EQ(cache.pendingCount(), 0u) << "nothing is rasterised while the size changes";
        // At rest at the new size: still the old raster this frame, its own from the next.
        cache.endFrame();
        EXPECT_EQ(cache.sprite("art:main/btn_ok", {200, 60}, &owner).texture, small.texture);
        cache.collect(true);
        cache.endFrame();
        const auto large = cache.sprite("art:main/btn_ok", {200, 60}, &owner);
        EXPECT_NE(large.texture, small.texture);
        EXPECT_EQ(large.pixels.x, 200);
        EXPECT_EQ(cache.rasterCount(), 2u);
        // A retry reloads the same screen: what it drew is still there.
        cache.newScreen();
        EXPECT_EQ(cache.rasterCount(), 2u);
        const int another = 0;  // the reloaded screen's own graphic
        EXPECT_EQ(cache.sprite("art:main/btn_ok", {100, 30}, &another).texture, small.texture);
        cache.newScreen();
        EXPECT_EQ(cache.rasterCount(), 1u) << "unused on the last two screens";
        cache.newScreen();
        EXPECT_EQ(cache.rasterCount(), 0u);
    }
}

// Over the budget, a raster its graphic has moved on from (a step of a tween, the size
// before a pulse) goes before this screen's pictures, even ones drawn longer ago: a room
// not looked at for a while was made again three times in one play while the sizes of a
// growing icon stayed.
TEST_F(RasterPipeline, ARasterItsGraphicHasMovedOnFromGoesFirst) {
    SoftwareTarget target;
    {
        Player player;
        SpriteCache cache(target.sdl, /*waitForRasters*/ false);
        const int growing = 0, room = 0, newcomer = 0, another = 0;
        const auto next = [&] {
            cache.collect(true);
            cache.endFrame();
        };
        cache.sprite("art:main/btn_ok", {100, 30}, &growing);
        cache.sprite("art:main/card", {100, 110}, &room);
        next();
        ASSERT_NE(cache.sprite("art:main/btn_ok", {100, 30}, &growing).texture, nullptr);
        ASSERT_NE(cache.sprite("art:main/card", {100, 110}, &room).texture, nullptr);
        next();
        // The icon comes to rest at a larger size; the room is not drawn again.
        for (int f = 0; f < 4; ++f) {
            cache.sprite("art:main/btn_ok", {200, 60}, &growing);
            next();
        }
        ASSERT_EQ(cache.sprite("art:main/btn_ok", {200, 60}, &growing).pixels.x, 200);
        next();
        ASSERT_EQ(cache.rasterCount(), 3u);
        // Room for one more small raster only if one of the others goes.
        cache.setBudgetBytes(cache.bytes() + RasterPool::bytesOf(100, 30) - 1);
        cache.sprite("art:main/btn_plain", {100, 30}, &newcomer);
        next();
        EXPECT_EQ(cache.rasterCount(), 3u);
        EXPECT_NE(cache.sprite("art:main/card", {100, 110}, &room).texture, nullptr)
            << "the room stays";
        EXPECT_EQ(cache.sprite("art:main/btn_ok", {100, 30}, &another).pixels.x, 200)
            << "the icon's size before went; its new one stands in";
    }
}

// A raster warmed for the next screen that this one still draws (a retry's rooms, the last
// of which the cleared stage shows) stays the next screen's: it was taken as this screen's,
// went first when room was needed, and the retry's room change showed the background for
// frames while it was made again.
TEST_F(RasterPipeline, ARasterWarmedForTheNextScreenAndDrawnOnThisOneStaysTheNextScreens) {
    SoftwareTarget target;
    {
        Player player;
        SpriteCache cache(target.sdl, /*waitForRasters*/ false);
        const int owner = 0;
        cache.prefetch("art:main/btn_ok", {100, 30});
        cache.collect(true);
        ASSERT_NE(cache.sprite("art:main/btn_ok", {100, 30}, &owner).texture, nullptr);
        cache.endFrame();
        cache.newScreen();  // the retry, which does not draw it at first
        cache.newScreen();
        EXPECT_EQ(cache.rasterCount(), 1u) << "the screen it was warmed for is only the last";
        cache.newScreen();
        EXPECT_EQ(cache.rasterCount(), 0u);
    }
}

// Graphics are known to the cache by address, and a stage's graphics are destroyed when it
// ends: a new graphic made at a gone one's address, drawing another sprite, gets its own
// picture, never the raster drawn there before (a leg where a float should be).
TEST_F(RasterPipeline, AGraphicAtTheAddressOfAGoneOneNeverShowsItsSprite) {
    SoftwareTarget target;
    SDL_Renderer* sdl = target.sdl;
    {
        Player player;
        for (const bool wait : {false, true}) {
            SCOPED_TRACE(wait ? "a picture" : "the window");
            SpriteCache cache(sdl, wait);
            const int address = 0;  // first the button's graphic, then a slot's
            (void)cache.sprite("art:main/btn_ok", {100, 30}, &address);
            cache.collect(true);
            const auto button = cache.sprite("art:main/btn_ok", {100, 30}, &address);
            ASSERT_NE(button.texture, nullptr);
            for (int f = 0; f < 3; ++f) {
                cache.endFrame();
                const auto slot = cache.sprite("art:main/slot", {37, 91}, &address);
                EXPECT_NE(slot.texture, button.texture) << "frame " << f;
                cache.collect(true);
            }
            const auto slot = cache.sprite("art:main/slot", {37, 91}, &address);
            ASSERT_NE(slot.texture, nullptr);
            EXPECT_EQ(slot.pixels.x, 37) << "its own raster, at its size";
        }
    }
}

// A new screen lets go of the rasters the one before last drew. Their textures are not
// destroyed on the spot (megabytes of them cost a software GL milliseconds): one of the size
// an arriving raster needs becomes that raster's texture as it is, and the rest go within
// the next frames' upload time.
TEST_F(RasterPipeline, ATextureLetGoServesTheNextRasterOfItsSizeAndTheRestAreDestroyedLater) {
    SoftwareTarget target;
    {
        Player player;
        SpriteCache cache(target.sdl, /*waitForRasters*/ false);
        const int button = 0, slot = 0, next = 0;
        (void)cache.sprite("art:main/btn_ok", {300, 90}, &button);
        (void)cache.sprite("art:main/slot", {37, 91}, &slot);
        cache.collect(true);
        SDL_Texture* const gone = cache.sprite("art:main/btn_ok", {300, 90}, &button).texture;
        ASSERT_NE(gone, nullptr);
        SDL_SetTextureAlphaMod(gone, 77);  // a mark a new texture would not have
        cache.newScreen();
        cache.newScreen();
        EXPECT_EQ(cache.rasterCount(), 0u);
        EXPECT_EQ(cache.doomedCount(), 2u) << "let go, not destroyed yet";
        (void)cache.sprite("art:title/background", {300, 90}, &next);
        cache.collect(true);
        const auto background = cache.sprite("art:title/background", {300, 90}, &next);
        EXPECT_EQ(background.texture, gone);
        Uint8 mark = 0;
        SDL_GetTextureAlphaMod(background.texture, &mark);
        EXPECT_EQ(mark, 77) << "the very texture, not a new one at its address";
        EXPECT_EQ(cache.doomedCount(), 0u) << "the slot's texture is destroyed";
    }
}

// A graphic that starts growing before its first raster has arrived (the workers busy with
// a new screen) waits for that one raster, and is drawn scaled from it, rather than asking
// for another at each new size.
TEST_F(RasterPipeline, AGraphicTweenedBeforeItsRasterArrivesAsksForOnlyThatOne) {
    SoftwareTarget target;
    SDL_Renderer* sdl = target.sdl;
    {
        Player player;
        SpriteCache cache(sdl, /*waitForRasters*/ false);
        const int owner = 0;
        for (int f = 0; f < 12; ++f) {
            EXPECT_EQ(
                cache.sprite("art:main/btn_ok", {100.f + f * 20, 30.f + f * 6}, &owner).texture,
                nullptr);
            cache.endFrame();
        }
        EXPECT_EQ(cache.pendingCount(), 1u);
        cache.collect(true);
        const auto first = cache.sprite("art:main/btn_ok", {400, 120}, &owner);
        ASSERT_NE(first.texture, nullptr);
        EXPECT_EQ(first.pixels.x, 100) << "the raster asked for first, drawn scaled";
        EXPECT_EQ(cache.rasterCount(), 1u);
    }
}

// A presenting window onto a 540x960 picture, with the picture fixture's content running.
struct FixtureWindow {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<Player> player;
    std::unique_ptr<SdlRenderer> window;

    FixtureWindow() {
        SpriteSource::setIconDir(PictureFixture::contentDir() / "icons");
        Player::Options o;
        o.content = PictureFixture::contentDir();
        player = std::make_unique<Player>(o);
        window = std::make_unique<SdlRenderer>(sdl, /*present*/ true);
        const Status opened = window->open();
        EXPECT_TRUE(opened) << opened.error();
        player->engine().system<RenderSystem>().setRenderer(window.get());
    }
    ~FixtureWindow() {
        player->engine().system<RenderSystem>().setRenderer(nullptr);
        window.reset();
        player.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    // The middle of Tint's red-tinted square, 400x400 at (-270, 500), at half scale.
    const uint8_t* redSquare() const {
        return static_cast<const uint8_t*>(surface->pixels) + 230 * surface->pitch + 135 * 4;
    }
};

// The next screen's pictures are asked for while the screen before fades out, so a window
// that never waits for a raster after its first picture shows the new screen whole on its
// first frame.
TEST_F(RasterPipeline, AScreenWarmedDuringTheFadeComesUpDrawnOnItsFirstFrame) {
    FixtureWindow w;
    w.player->loadScene("Sizes");
    w.player->frames(1);  // the first picture, which waits for its rasters
    RenderSystem::warmScene("Tint");
    EXPECT_GT(w.window->sprites().pendingCount(), 0u) << "the next screen's square is asked for";
    // The fade-out: the old screen goes on drawing while the workers make the rasters.
    for (int i = 0; i < 400 && w.window->sprites().pendingCount() > 0; ++i) {
        w.player->frames(1);
        SDL_Delay(5);
    }
    ASSERT_EQ(w.window->sprites().pendingCount(), 0u);
    w.player->loadScene("Tint");
    w.player->frames(1);
    EXPECT_EQ(w.window->sprites().pendingCount(), 0u) << "its first frame had every raster";
    EXPECT_GT(w.redSquare()[0], 200);
    EXPECT_LT(w.redSquare()[1], 60) << "drawn red, not the white behind it";
}

// The start-up scene hands over to the title at once: the window does not draw it, so its
// first picture, which waits for its rasters, is the title, whole.
TEST_F(RasterPipeline, TheWindowsFirstPictureIsTheScreenTheStartUpHandsOverTo) {
    FixtureWindow w;
    // Blue: nothing drawn (neither screen has blue at the spot looked at).
    const auto paintBlue = [&w] {
        SDL_FillRect(w.surface, nullptr, SDL_MapRGBA(w.surface->format, 0, 0, 255, 255));
    };
    paintBlue();
    w.player->loadScene("Sizes");
    GameObject::create("StartUp")->addComponent<test::HandOver>()->next = "Tint";
    const uint8_t* px = w.redSquare();
    w.player->frames(1);
    EXPECT_EQ(px[0], 0) << "the screen on its way out was drawn";
    EXPECT_EQ(px[2], 255);
    w.player->frames(1);
    EXPECT_EQ(w.window->sprites().pendingCount(), 0u) << "the first picture had every raster";
    EXPECT_GT(px[0], 200);
    EXPECT_LT(px[1], 60) << "drawn red, not the white behind it";
    // Later hand-overs are drawn as before: each screen shows until the next one comes.
    GameObject::create("Later")->addComponent<test::HandOver>()->next = "Sizes";
    paintBlue();
    w.player->frames(1);
    EXPECT_GT(px[0], 200) << "the screen on its way out is drawn once more";
}

// A text laid out for a GPU renderer is in its channel order from the start.
TEST_F(RasterPipeline, AnAbgrTextIsTheArgbTextWithRedAndBlueSwapped) {
    ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0);
    FontLibrary fonts;
    const Status opened = fonts.open();
    ASSERT_TRUE(opened) << opened.error();
    const TextCache::Key key{
        fonts.faceFor("default"), 40, "Two lines of\ntext", 200, 4, 800, 0x3366ccu, 0};
    const auto argb = layOutText(fonts, key, SDL_PIXELFORMAT_ARGB8888);
    const auto abgr = layOutText(fonts, key, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_FALSE(argb.pixels.empty());
    EXPECT_EQ(abgr.width, argb.width);
    EXPECT_EQ(abgr.height, argb.height);
    EXPECT_TRUE(SDL_RectEquals(&abgr.visible, &argb.visible));
    ASSERT_EQ(abgr.pixels.size(), argb.pixels.size());
    for (size_t i = 0; i < argb.pixels.size(); ++i)
        ASSERT_EQ(abgr.pixels[i], inFormat(argb.pixels[i], SDL_PIXELFORMAT_ABGR8888)) << i;
    EXPECT_EQ(argb.pixels[argb.pixels.size() / 2] & 0xffffffu, 0x3366ccu);
}

// Texts are laid out on a worker: the window draws what is ready, and a text whose size
// keeps changing is drawn scaled from the one picture it has.
TEST_F(RasterPipeline, TheWindowDrawsTextsWhenLaidOutAndScalesOneThroughATween) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0);
    {
        FontLibrary fonts;
        const Status opened = fonts.open();
        ASSERT_TRUE(opened) << opened.error();
        TextCache cache(sdl, fonts, /*waitForTexts*/ false);
        Text text;
        text.text = "Next";
        text.fontSize = 40;
        const int owner = 0;
        TextCache::Placed placed;
        // `collect`: what the worker finished so far (false: as if it were still busy).
        auto frame = [&](float scale, bool collect = true) {
            const Vec2 box{400 * scale, 100 * scale};
            cache.request(text, box, scale, &owner);
            if (collect) cache.collect(false);
            const bool drawn = cache.place(text, box, scale, placed, &owner);
            cache.endFrame();
            return drawn;
        };
        cache.request(text, {400, 100}, 1, &owner);
        EXPECT_FALSE(cache.place(text, {400, 100}, 1, placed, &owner)) << "not laid out yet";
        cache.collect(true);
        ASSERT_TRUE(cache.place(text, {400, 100}, 1, placed, &owner));
        cache.endFrame();
        SDL_Texture* first = placed.texture;
        const Vec2 size = placed.size;
        // A tween: a new size every frame, drawn from that one picture at the new scale.
        for (int f = 1; f <= 10; ++f) {
            const float scale = 1 + 0.1f * static_cast<float>(f);
            ASSERT_TRUE(frame(scale));
            EXPECT_EQ(placed.texture, first);
            EXPECT_NEAR(placed.size.x, size.x * static_cast<float>(std::lround(40 * scale)) / 40,
                        0.01f);
        }
        EXPECT_EQ(cache.entries(), 1u);
        EXPECT_EQ(cache.pendingCount(), 0u) << "nothing is laid out while the size changes";
        // At rest: laid out at its size, drawn from it once it is there.
        ASSERT_TRUE(frame(2));
        cache.collect(true);
        ASSERT_TRUE(frame(2));
        EXPECT_NE(placed.texture, first);
        EXPECT_GT(placed.size.x, size.x * 1.9f);
        // New words show the old ones until they are laid out, never a blank frame.
        SDL_Texture* next = placed.texture;
        text.text = "Back";
        ASSERT_TRUE(frame(2, false));
        EXPECT_EQ(placed.texture, next);
        cache.collect(true);
        ASSERT_TRUE(frame(2));
        EXPECT_NE(placed.texture, next);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace tricklet
