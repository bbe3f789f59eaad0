#include "app/host/RuntimeHost.h"

#include "app/host/TempDir.h"
#include "backends/desktop/DesktopTypes.h"
#include "backends/headless/HeadlessClock.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/cache/DiskCache.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SpriteSource.h"
#include "engine/settings/Settings.h"
#include "game/GameTypes.h"

namespace tricklet {

RuntimeHost::RuntimeHost(Options options)
    : options_(std::move(options)),
      log_(std::make_unique<LogCapture>(options_.echoLog)),
      runtime_(std::make_unique<Runtime>()),
      engine_(std::make_unique<Engine>(Engine::Config{options_.content})) {
    // The types content may name (the engine's own come with the registry).
    registerGameTypes();
    registerDesktopTypes();
    SpriteSource::setIconDir(options_.iconDir);
    if (options_.installPaths) InstallPaths::setCurrent(*options_.installPaths);
    DiskCache::setCurrentDir(options_.cacheDir);
    Random::seed(options_.seed);
    Application::setSystemLanguage(options_.language.empty()
                                       ? Application::languageFromEnvironment()
                                       : Application::parseLanguage(options_.language));
    Application::resetQuit();
    // Parsing needs the types and the cache folder, nothing that follows.
    for (const auto& scene : options_.parseAhead) SceneManager::parseAhead(scene);
    dataDir_ = options_.dataDir;
    if (options_.memoryStore) {
        dataDir_.clear();
    } else if (dataDir_.empty()) {
        tempData_ = std::make_unique<TempDir>();
        dataDir_ = tempData_->path();
    }
    PlayerPrefs::open(dataDir_);
    // Headless until a front end hands over a real device: sounds are recorded, not played.
    setAudioDevice(std::make_unique<RecordingAudioDevice>());
    // The build settings and the services come before the first scene: the ad units read
    // their identifiers when they are made.
    loadSettings();
    if (startError_.empty() && options_.installServices)
        options_.installServices(Settings::current());
}

RuntimeHost::~RuntimeHost() {
    // What the player sees goes first, so the game is gone from the screen at once.
    if (windowClose_) windowClose_();
    // Then the scenes: their last hooks may still store progress or play a sound.
    engine_.reset();
    PlayerPrefs::close();
    // The sound device last, once everything is stored: closing it waits for its buffers.
    AudioDevice::install(nullptr);
    runtime_.reset();
    log_.reset();
}

void RuntimeHost::loadSettings() {
    if (options_.settingsFiles.empty()) return;
    auto settings = Settings::load(options_.settingsFiles);
    if (!settings) {
        startError_ = settings.error();
        return;
    }
    Settings::setCurrent(std::move(settings).value());
}

void RuntimeHost::setAudioDevice(std::unique_ptr<AudioDevice> device) {
    AudioDevice::install(std::move(device));
}

void RuntimeHost::start(const std::string& scene) {
    SceneManager::loadScene(scene);
    HeadlessClock(*engine_).frames(1);
}

}  // namespace tricklet
