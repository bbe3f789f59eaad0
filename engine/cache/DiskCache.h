#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tricklet {

// Work the game can redo but would rather not (rasterised sprites, synthesised sounds),
// kept between runs in the player's cache folder. Each entry is one file named by its key,
// LZ4-compressed behind a small header with the sizes and a checksum. An entry that is
// missing, truncated or corrupt reads as absent (and is removed, so it is written afresh);
// a failed write costs nothing but the next run's time. Safe to use from several threads:
// writers go through a temporary file and a rename, so a reader never sees half a file.
class DiskCache {
  public:
    // Nothing is read or written without a folder.
    DiskCache() = default;
    explicit DiskCache(std::filesystem::path dir) : dir_(std::move(dir)) {}

    // $XDG_CACHE_HOME/tricklet, else ~/.cache/tricklet.
    static std::filesystem::path defaultDir();
    // The folder the app's caches use (empty until set: tests and tools keep none).
    static void setCurrentDir(std::filesystem::path dir);
    static const std::filesystem::path& currentDir();

    bool enabled() const { return !dir_.empty(); }
    const std::filesystem::path& dir() const { return dir_; }

    std::optional<std::vector<uint8_t>> read(std::string_view key) const;
    // Reads an entry straight into the memory `buffer` gives for its size (null refuses
    // a non-empty one): a large entry is not copied on its way to where it is used. False when the
    // entry is missing or corrupt (the buffer's contents are then undefined).
    bool read(std::string_view key, const std::function<void*(size_t size)>& buffer) const;
    // Whether an entry is there (unchecked: read may still find it corrupt).
    bool contains(std::string_view key) const;
    void write(std::string_view key, const uint8_t* bytes, size_t size) const;
    void write(std::string_view key, const std::vector<uint8_t>& bytes) const {
        write(key, bytes.data(), bytes.size());
    }

    // A key for content: a 64-bit FNV-1a hash of the text, in hex, after `kind`.
    static std::string keyOf(std::string_view kind, std::string_view content);

  private:
    std::filesystem::path file(std::string_view key) const;
    std::filesystem::path dir_;
};

}  // namespace tricklet
