#include "engine/audio/AudioLibrary.h"

#include <cstring>
#include <fstream>
#include <mutex>

#include "engine/audio/Synth.h"
#include "engine/core/Engine.h"
#include "engine/core/Runtime.h"

namespace tricklet {

namespace fs = std::filesystem;

namespace {
// The libraries of this run, by content folder; each is made with the run's cache folder.
struct Libraries {
    std::mutex guard;  // a scene may be parsed on a thread of its own (SceneManager::parseAhead)
    std::map<std::string, std::unique_ptr<AudioLibrary>> byFolder;
};
}  // namespace

AudioLibrary& AudioLibrary::forContent(const fs::path& contentRoot) {
    Libraries& libraries = Runtime::current().state<Libraries>();
    const std::lock_guard lock(libraries.guard);
    auto& slot = libraries.byFolder[contentRoot.lexically_normal().string()];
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
    auto read = fromJson(doc);
    if (!read) {
        std::string message = file.string() + ":";
        for (const auto& e : read.error()) message += "\n  " + e;
        Engine::fatal(message);
    }
    slot = std::move(read).value();
    slot->recipeText_ = doc.dump();
    if (!DiskCache::currentDir().empty())
        slot->disk_ = DiskCache(DiskCache::currentDir() / "sounds");
    return *slot;
}

AudioLibrary& AudioLibrary::current() {
    Engine* engine = Engine::tryCurrent();
    return forContent(engine ? engine->contentRoot() : fs::path());
}

Result<std::unique_ptr<AudioLibrary>, std::vector<std::string>> AudioLibrary::fromJson(
    const nlohmann::json& doc) {
    SoundRecipeFile file = parseSoundRecipes(doc);
    if (!file.ok()) return fail(std::move(file.errors));
    std::unique_ptr<AudioLibrary> lib(new AudioLibrary());
    lib->sampleRate_ = file.sampleRate;
    for (auto& r : file.sounds) lib->recipes_.emplace(r.name, std::move(r));
    return lib;
}

AudioLibrary::~AudioLibrary() {
    stop_ = true;
    if (warmer_.joinable()) warmer_.join();
}

std::string AudioLibrary::cacheKey(const std::string& name) const {
    return DiskCache::keyOf("sound", recipeText_ + '\n' + name);
}

// A cached clip: the sample rate, then the mono samples.
std::vector<uint8_t> AudioLibrary::pack(const AudioClip& clip) {
    std::vector<uint8_t> out(sizeof(int32_t) + clip.samples.size() * sizeof(int16_t));
    const int32_t rate = clip.sampleRate;
    std::memcpy(out.data(), &rate, sizeof rate);
    if (!clip.samples.empty())
        std::memcpy(out.data() + sizeof rate, clip.samples.data(),
                    clip.samples.size() * sizeof(int16_t));
    return out;
}

bool AudioLibrary::unpack(const std::vector<uint8_t>& bytes, AudioClip& clip) {
    int32_t rate = 0;
    if (bytes.size() < sizeof rate || (bytes.size() - sizeof rate) % sizeof(int16_t)) return false;
    std::memcpy(&rate, bytes.data(), sizeof rate);
    if (rate <= 0 || rate > 384000) return false;
    clip.sampleRate = rate;
    clip.samples.resize((bytes.size() - sizeof rate) / sizeof(int16_t));
    if (!clip.samples.empty())
        std::memcpy(clip.samples.data(), bytes.data() + sizeof rate,
                    clip.samples.size() * sizeof(int16_t));
    return true;
}

const AudioClip* AudioLibrary::clip(const std::string& name) {
    {
        const std::lock_guard lock(clipsGuard_);
        if (auto it = clips_.find(name); it != clips_.end()) return &it->second;
    }
    // The recipes never change once read; two threads making the same clip keep the first.
    auto r = recipes_.find(name);
    if (r == recipes_.end()) return nullptr;
    AudioClip made;
    const std::string key = disk_.enabled() ? cacheKey(name) : std::string();
    if (auto bytes = disk_.enabled() ? disk_.read(key) : std::nullopt;
        bytes && unpack(*bytes, made)) {
        made.name = name;
    } else {
        made = Synth::render(r->second, sampleRate_);
        if (disk_.enabled()) disk_.write(key, pack(made));
    }
    // Kept in the map untouched until the library goes, after the sound device.
    made.lastsTheRun = true;
    const std::lock_guard lock(clipsGuard_);
    return &clips_.emplace(name, std::move(made)).first->second;
}

void AudioLibrary::warmInBackground() {
    if (!disk_.enabled() || warmer_.joinable()) return;
    // The recipes are only read here, and never change once parsed; each clip goes
    // straight to disk, so nothing is shared with the main thread but the files.
    warmer_ = std::thread([this] {
        for (const auto& [name, recipe] : recipes_) {
            if (stop_) return;
            const std::string key = cacheKey(name);
            if (disk_.contains(key)) continue;
            disk_.write(key, pack(Synth::render(recipe, sampleRate_)));
        }
    });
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

bool AudioClipRef::known() const {
    return !name.empty() && AudioLibrary::current().has(name);
}

std::function<const AudioClip*()> AudioClipRef::fetcher() const {
    AudioLibrary* library = &AudioLibrary::current();
    return [library, name = name] { return library->clip(name); };
}

}  // namespace tricklet
