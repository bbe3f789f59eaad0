/*
 * Feeds missing, malformed and oversized pictures and fonts to the loaders and checks that each
 * gives a readable error or a placeholder. Checks made at start-up return a message, where an
 * empty string means the picture is fine. Pictures that arrive while running cannot be refused
 * that way, so the cache hands out a fallback and the reason goes to the log.
 */
#include <gtest/gtest.h>

#include "backends/sdl/ContentArt.h"
#include "backends/sdl/FontLibrary.h"
#include "backends/sdl/SpriteCache.h"
#include "engine/render/SpriteSource.h"
#include "engine/render/TextureStore.h"
#include "tests/engine/render/PictureFixture.h"
#include "tests/support/TempDir.h"

namespace tricklet {
namespace {

TEST(BadArt, ShippedPicturesAreCheckedAtStartUpNamingTheFile) {
    const auto dir = PictureFixture::contentDir();
    SpriteSource::setIconDir(dir / "icons");
    EXPECT_EQ(SpriteCache::check("art:target", dir), "");
    EXPECT_EQ(SpriteCache::check("icon:target", dir), "");
    const std::string broken = SpriteCache::check("art:broken", dir);
    EXPECT_NE(broken.find("art/broken.svg"), std::string::npos) << broken;
    const std::string missing = SpriteCache::check("icon:nothing_here", dir);
    EXPECT_NE(missing.find("icons/nothing_here.svg is missing"), std::string::npos) << missing;
    EXPECT_NE(SpriteCache::check("art:../scenes/Tint.json", dir), "");  // art stays below art/
    // A name without an art: or icon: prefix is refused as well.
    EXPECT_NE(SpriteCache::check("sprite", dir), "");

    // The whole fixture content: the one scene naming a missing file is reported.
    const std::string all = checkContentArt(dir);
    EXPECT_NE(all.find("art/nowhere.svg"), std::string::npos) << all;
    // Pictures that pass must not appear in the report, so it names faults only.
    EXPECT_EQ(all.find("target"), std::string::npos) << all;
}

TEST(BadArt, AMissingFontIsOneErrorNamingIt) {
    TempDir empty;
    FontLibrary fonts;
    fonts.setSearchPath({empty.path()});
    Status opened = fonts.open();
    EXPECT_FALSE(opened);
    std::string error = opened.error();
    EXPECT_NE(error.find("NotoSans-Regular.ttf is missing"), std::string::npos) << error;

    // A file that is not a font.
    empty.write("NotoSans-Regular.ttf", "not a font");
    // The same library is opened again after the failure, so open must look at the folder afresh
    // and give a different reason this time.
    opened = fonts.open();
    EXPECT_FALSE(opened);
    error = opened.error();
    EXPECT_NE(error.find("NotoSans-Regular.ttf"), std::string::npos) << error;
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

TEST(BadArt, PicturesArrivingLaterFallBackToAPlaceholder) {
    PictureFixture f;
    // The fixture has no renderer until its first draw, so this must come before f.renderer().
    f.draw("Tint", 54, 96);
    SpriteCache& cache = f.renderer().sprites();
    // Not arrived yet, then something that is not a PNG, then a PNG claiming to be huge.
    EXPECT_TRUE(cache.picture("banner", nullptr).fallback);
    TextureStore::put("banner", {'G', 'I', 'F', '8'});
    EXPECT_TRUE(cache.picture("banner", nullptr).fallback);
    std::vector<uint8_t> huge = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                 'I',  'H', 'D', 'R', 0,    1,    0,    0,    0, 1, 0, 0};
    TextureStore::put("banner", huge);
    EXPECT_TRUE(cache.picture("banner", nullptr).fallback);
    // The fallback flag is true in all three cases; only this message proves that the last picture
    // was turned down for its size.
    EXPECT_TRUE(f.player().logContains("at most 4096x4096"));
    // The store is filled through static calls, not through the fixture, so the test empties it
    // itself.
    TextureStore::clear();
}

}  // namespace
}  // namespace tricklet
