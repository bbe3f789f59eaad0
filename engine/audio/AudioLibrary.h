#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundRecipe.h"

namespace tricklet {

// The game's sounds, made from the recipes in content/audio/sounds.json: the recipes are
// read when first needed, each clip is synthesised on first use (or all at once with
// synthesiseAll at start-up), and kept for the run.
class AudioLibrary {
  public:
    static constexpr const char* kRecipeFile = "audio/sounds.json";

    // The library of a content folder (one per folder for the whole run). A broken recipe
    // file is a content error: fatal, like a broken scene.
    static AudioLibrary& forContent(const std::filesystem::path& contentRoot);
    // The library of the running engine's content folder.
    static AudioLibrary& current();

    // Reads recipes from a document (tests, benchmarks); errors are returned, not fatal.
    static std::unique_ptr<AudioLibrary> fromJson(const nlohmann::json& doc,
                                                  std::vector<std::string>& errors);

    bool has(const std::string& name) const { return recipes_.count(name) != 0; }
    // The clip of that name, synthesised now if it was not yet; null for an unknown name.
    const AudioClip* clip(const std::string& name);
    void synthesiseAll();
    std::vector<std::string> names() const;
    int sampleRate() const { return sampleRate_; }

  private:
    AudioLibrary() = default;
    int sampleRate_ = 44100;
    std::map<std::string, SoundRecipe> recipes_;
    std::map<std::string, AudioClip> clips_;
};

// A field that names a clip of the library ("sound_btn": "btn"); content checks the name.
struct AudioClipRef {
    std::string name;
    bool empty() const { return name.empty(); }
    const AudioClip* get() const;
};

}  // namespace tricklet
