#include "engine/audio/AudioLibrary.h"

#include <fstream>

#include "engine/audio/Synth.h"
#include "engine/core/Engine.h"

namespace tricklet {

namespace fs = std::filesystem;

AudioLibrary& AudioLibrary::forContent(const fs::path& contentRoot) {
    static std::map<std::string, std::unique_ptr<AudioLibrary>> libraries;
    auto& slot = libraries[contentRoot.lexically_normal().string()];
    if (slot) return *slot;
    const fs::path file = contentRoot / kRecipeFile;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        // A content folder without sounds (a test's own small folder) plays nothing.
        slot.reset(new AudioLibrary());
        return *slot;
    }
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) Engine::fatal(file.string() + ": not valid JSON");
    std::vector<std::string> errors;
    slot = fromJson(doc, errors);
    if (!errors.empty()) {
        std::string message = file.string() + ":";
        for (auto& e : errors) message += "\n  " + e;
        Engine::fatal(message);
    }
    return *slot;
}

AudioLibrary& AudioLibrary::current() {
    Engine* engine = Engine::tryCurrent();
    return forContent(engine ? engine->contentRoot() : fs::path());
}

std::unique_ptr<AudioLibrary> AudioLibrary::fromJson(const nlohmann::json& doc,
                                                     std::vector<std::string>& errors) {
    std::unique_ptr<AudioLibrary> lib(new AudioLibrary());
    std::vector<SoundRecipe> recipes;
    parseSoundRecipes(doc, recipes, lib->sampleRate_, errors);
    for (auto& r : recipes) lib->recipes_.emplace(r.name, std::move(r));
    return lib;
}

const AudioClip* AudioLibrary::clip(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return &it->second;
    auto r = recipes_.find(name);
    if (r == recipes_.end()) return nullptr;
    return &clips_.emplace(name, Synth::render(r->second, sampleRate_)).first->second;
}

void AudioLibrary::synthesiseAll() {
    for (auto& [name, recipe] : recipes_) clip(name);
}

std::vector<std::string> AudioLibrary::names() const {
    std::vector<std::string> out;
    for (auto& [name, r] : recipes_) out.push_back(name);
    return out;
}

const AudioClip* AudioClipRef::get() const {
    return name.empty() ? nullptr : AudioLibrary::current().clip(name);
}

}  // namespace tricklet
