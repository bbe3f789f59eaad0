#include "app/host/RuntimeHost.h"

#include "app/host/TempDir.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"

namespace tricklet {

RuntimeHost::RuntimeHost(Options options)
    : options_(std::move(options)),
      log_(std::make_unique<LogCapture>(options_.echoLog)),
      engine_(std::make_unique<Engine>(Engine::Config{options_.content})) {
    Random::seed(options_.seed);
    Application::setSystemLanguage(options_.language.empty()
                                       ? Application::languageFromEnvironment()
                                       : Application::parseLanguage(options_.language));
    Application::resetQuit();
    dataDir_ = options_.dataDir;
    if (dataDir_.empty()) {
        tempData_ = std::make_unique<TempDir>();
        dataDir_ = tempData_->path();
    }
    PlayerPrefs::open(dataDir_);
    // Headless until a front end installs a real device: sounds are recorded, not played.
    AudioDevice::install(std::make_unique<RecordingAudioDevice>());
}

RuntimeHost::~RuntimeHost() {
    engine_.reset();
    PlayerPrefs::close();
    log_.reset();
}

}  // namespace tricklet
