// The cache on disk gives back exactly what was written, and treats any damaged entry as
// missing: it is removed, so the next write puts a good one in its place.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/cache/DiskCache.h"
#include "tests/support/TempDir.h"

namespace tricklet {
namespace {
namespace fs = std::filesystem;

std::vector<uint8_t> sample() {
    std::vector<uint8_t> bytes(10000);
    // The values run past 255 and wrap, so the data covers many byte values: the last one, 9999 *
    // 7 / 13 = 5384, is stored as 8.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>((i * 7) / 13);
    return bytes;
}

TEST(DiskCache, GivesBackWhatWasWrittenAndNothingForOtherKeys) {
    TempDir tmp;
    const DiskCache cache(tmp.path() / "deeper" / "cache");  // made on first write
    EXPECT_FALSE(cache.read("a"));
    cache.write("a", sample());
    cache.write("empty", std::vector<uint8_t>{});
    EXPECT_EQ(cache.read("a"), sample());
    // A stored empty value is a hit with no bytes, which must stay distinct from the missing
    // result that an unknown key gives.
    EXPECT_EQ(cache.read("empty"), std::vector<uint8_t>{});
    EXPECT_FALSE(cache.read("b"));
    EXPECT_FALSE(DiskCache().read("a")) << "no folder, no cache";
    // One space in the text is enough to change the key.
    EXPECT_NE(DiskCache::keyOf("raster", "<svg/>"), DiskCache::keyOf("raster", "<svg />"));
}

// Describes one way to spoil an entry. apply is given the bytes of a complete entry for sample(),
// so it may index or shorten them without checking the length.
struct Damage {
    const char* what;
    void (*apply)(std::string& file);
};

class DamagedEntry : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedEntry, ReadsAsMissingAndIsWrittenAfresh) {
    TempDir tmp;
    const DiskCache cache(tmp.path());
    cache.write("k", sample());
    // The test relies on the entry for key "k" being stored as k.bin directly in the cache folder.
    const fs::path file = tmp.path() / "k.bin";
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    GetParam().apply(bytes);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the cache reads it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    // The read itself deletes the damaged file, which is why the next check finds it gone before
    // anything new is written.
    EXPECT_FALSE(cache.read("k"));
    EXPECT_FALSE(fs::exists(file)) << "a damaged entry is removed";
    cache.write("k", sample());
    EXPECT_EQ(cache.read("k"), sample());
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedEntry,
    ::testing::Values(Damage{"empty", [](std::string& b) { b.clear(); }},
                      Damage{"cut short", [](std::string& b) { b.resize(b.size() / 2); }},
                      Damage{"header only", [](std::string& b) { b.resize(24); }},
                      Damage{"foreign file", [](std::string& b) { b = "PNG and more bytes"; }},
                      Damage{"a flipped byte", [](std::string& b) { b[b.size() - 3] ^= 0x40; }},
                      Damage{"trailing bytes", [](std::string& b) { b += "xyz"; }},
                      Damage{"a huge size",
                             [](std::string& b) {
                                 // Sets bytes 8 to 15 to all ones, the largest 64-bit value in
                                 // either byte order, so the read must reject it rather than trust
                                 // it as a length.
                                 for (int i = 8; i < 16; ++i) b[i] = '\xff';
                             }}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "cut short" becomes
        // "cut_short". The labels must stay different after this change.
        std::string n = info.param.what;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

}  // namespace
}  // namespace tricklet
