#pragma once
#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/cache/DiskCache.h"
#include "engine/core/Result.h"

namespace tricklet {

// The game's sounds, made from the recipes in content/audio/sounds.json: the recipes are
// read when first needed, each clip is made on first use and kept for the run. With a cache
// folder (DiskCache::currentDir) a clip is synthesised once and read back from disk in later
// runs, and warmInBackground synthesises the missing ones into it on a thread of its own.
class AudioLibrary {
  public:
    static constexpr const char* kRecipeFile = "audio/sounds.json";

    // The library of a content folder, one per folder for the run (the current Runtime),
    // caching in the run's cache folder. A broken recipe file is a content error: fatal,
    // like a broken scene.
    static AudioLibrary& forContent(const std::filesystem::path& contentRoot);
    // The library of the running engine's content folder.
    static AudioLibrary& current();

    // Reads recipes from a document (tests, benchmarks); what is wrong with it is handed
    // back, not fatal.
    static Result<std::unique_ptr<AudioLibrary>, std::vector<std::string>> fromJson(
        const nlohmann::json& doc);

    bool has(const std::string& name) const { return recipes_.count(name) != 0; }
    // The clip of that name, read from the cache or synthesised now if it was not yet; null
    // for an unknown name. Safe from any thread (the music is read on the sound device's).
    const AudioClip* clip(const std::string& name);
    void synthesiseAll();
    // Fills the disk cache with every clip not yet in it, off the main thread (once; a no-op
    // without a cache folder).
    void warmInBackground();
    std::vector<std::string> names() const;
    int sampleRate() const { return sampleRate_; }
    ~AudioLibrary();

  private:
    AudioLibrary() = default;
    std::string cacheKey(const std::string& name) const;
    static std::vector<uint8_t> pack(const AudioClip& clip);
    static bool unpack(const std::vector<uint8_t>& bytes, AudioClip& clip);

    int sampleRate_ = 44100;
    std::map<std::string, SoundRecipe> recipes_;
    std::mutex clipsGuard_;  // clips_ only: a clip is made outside it
    std::map<std::string, AudioClip> clips_;
    std::string recipeText_;  // the whole recipe file, part of every cache key
    DiskCache disk_;
    std::atomic<bool> stop_{false};
    std::thread warmer_;
};

// A field that names a clip of the library ("sound_btn": "btn"); content checks the name.
struct AudioClipRef {
    std::string name;
    bool empty() const { return name.empty(); }
    const AudioClip* get() const;
    // Whether this run's library has a sound of that name.
    bool known() const;
    // Reads or makes the clip when called, on any thread, from this run's library (which
    // must outlive the call: the host closes the sound device before the run ends).
    std::function<const AudioClip*()> fetcher() const;
};

}  // namespace tricklet
