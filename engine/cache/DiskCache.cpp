#include "engine/cache/DiskCache.h"

#include <lz4.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

#include "engine/core/Runtime.h"
#include "fmt/format.h"

namespace tricklet {
namespace fs = std::filesystem;

namespace {
constexpr char kMagic[4] = {'T', 'K', 'C', '1'};
// Larger entries are not the cache's business (the largest raster, 4096x4096, is 64 MB).
constexpr uint64_t kMaxEntry = 64ull << 20;

struct Header {
    char magic[4];
    uint32_t crc;         // of the compressed bytes
    uint64_t size;        // uncompressed
    uint64_t compressed;  // bytes after the header
};

// The game's cache folder, one per runtime (the runtime host sets it); empty: no cache.
struct CacheFolder {
    fs::path dir;
};
fs::path& current() {
    return Runtime::current().state<CacheFolder>().dir;
}
}  // namespace

fs::path DiskCache::defaultDir() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "tricklet";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".cache" / "tricklet";
    return {};
}

void DiskCache::setCurrentDir(fs::path dir) {
    current() = std::move(dir);
}

const fs::path& DiskCache::currentDir() {
    return current();
}

std::string DiskCache::keyOf(std::string_view kind, std::string_view content) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : content) h = (h ^ c) * 1099511628211ull;
    return fmt::format("{}-{:016x}-{}", kind, h, content.size());
}

fs::path DiskCache::file(std::string_view key) const {
    return dir_ / (std::string(key) + ".bin");
}

bool DiskCache::contains(std::string_view key) const {
    std::error_code ec;
    return enabled() && fs::exists(file(key), ec);
}

std::optional<std::vector<uint8_t>> DiskCache::read(std::string_view key) const {
    std::vector<uint8_t> out;
    if (!read(key, [&](size_t size) {
            out.resize(size);
            return static_cast<void*>(out.data());
        }))
        return std::nullopt;
    return out;
}

bool DiskCache::read(std::string_view key, const std::function<void*(size_t size)>& buffer) const {
    if (!enabled()) return false;
    const fs::path path = file(key);
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    auto corrupt = [&] {
        in.close();
        std::error_code ec;
        fs::remove(path, ec);
        return false;
    };
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h) ||
        std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.size > kMaxEntry ||
        h.compressed > static_cast<uint64_t>(LZ4_compressBound(static_cast<int>(h.size))))
        return corrupt();
    std::vector<char> packed(h.compressed);
    if (!in.read(packed.data(), static_cast<std::streamsize>(packed.size())) ||
        in.peek() != std::char_traits<char>::eof())
        return corrupt();
    const uint32_t crc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(packed.data()), static_cast<uInt>(packed.size())));
    if (crc != h.crc) return corrupt();
    // An empty entry needs no memory (and an empty vector may give none).
    char none = 0;
    auto* out = static_cast<char*>(buffer(h.size));
    if (!out && h.size > 0) return false;
    if (!out) out = &none;
    const int got = LZ4_decompress_safe(packed.data(), out, static_cast<int>(packed.size()),
                                        static_cast<int>(h.size));
    if (got < 0 || static_cast<uint64_t>(got) != h.size) return corrupt();
    return true;
}

void DiskCache::write(std::string_view key, const uint8_t* bytes, size_t size) const {
    if (!enabled() || size > kMaxEntry) return;
    std::error_code ec;
    fs::create_directories(dir_, ec);
    // Room for the worst case, left uncleared: a full-screen raster's bound is 8 MB, and the
    // art packs to a few tens of kilobytes, so only the pages written are ever touched.
    // (new char[] rather than make_unique_for_overwrite, which the browser's C++ library
    // does not have yet: both leave the room uninitialised.)
    const size_t bound = sizeof(Header) + LZ4_compressBound(static_cast<int>(size));
    const std::unique_ptr<char[]> packed(new char[bound]);
    const int n =
        LZ4_compress_default(reinterpret_cast<const char*>(bytes), packed.get() + sizeof(Header),
                             static_cast<int>(size), static_cast<int>(bound - sizeof(Header)));
    if (n <= 0) return;
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.size = size;
    h.compressed = static_cast<uint64_t>(n);
    h.crc = static_cast<uint32_t>(crc32(
        0, reinterpret_cast<const Bytef*>(packed.get() + sizeof(Header)), static_cast<uInt>(n)));
    std::memcpy(packed.get(), &h, sizeof h);
    // A name of its own per writer, so two threads (or two runs) never share a temporary.
    static std::atomic<unsigned> serial{0};
    const fs::path target = file(key);
    const fs::path tmp = target.string() + fmt::format(".{}.{}.tmp", static_cast<long>(getpid()),
                                                       serial.fetch_add(1));
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out.write(packed.get(), static_cast<std::streamsize>(sizeof(Header) + n))) {
            out.close();
            fs::remove(tmp, ec);
            return;
        }
    }
    fs::rename(tmp, target, ec);
    if (ec) fs::remove(tmp, ec);
}

}  // namespace tricklet
