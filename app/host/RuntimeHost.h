#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/InstallPaths.h"

namespace tricklet {

class AudioDevice;
class Runtime;
class TempDir;
struct Settings;

// Starts the game up and shuts it down again. It makes the one Runtime that holds the
// process's clock, random numbers, preference store, sound device, settings and services,
// then the log, the engine, the program's folders, the language, the store, the sound
// device, the settings and the platform's services, in that order. It shuts down with the
// front end's window first, then the engine with its scenes, the store and the sound device;
// `start` opens the first scene. The program, the content checker, the benchmarks and the tests'
// Player all run the game through one, and a second host in the same process starts from nothing
// the first one left.
class RuntimeHost {
  public:
    struct Options {
        std::filesystem::path content = TRICKLET_CONTENT_DIR;
        std::string language = "en";  // empty: the environment's locale
        uint64_t seed = 1;
        bool echoLog = false;  // also print the log as it is written
        // Where the preference store lives; empty gives this run a fresh temporary
        // directory, removed at shutdown, so throwaway runs never touch the player's data.
        std::filesystem::path dataDir;
        bool memoryStore = false;  // keep the store in memory only (a machine with no home)
        // The settings files, each overriding the ones before; none: the built-in defaults.
        std::vector<std::filesystem::path> settingsFiles;
        // Puts the platform's services in place once the settings are read; without it
        // the idle stand-ins serve (no ads, nothing opened).
        std::function<void(const Settings&)> installServices;
        // Where the program's own files and its cache are, for this run: the extracted
        // icons (empty: none), the folders found beside the program (the fonts; none: the
        // system's), the cache (empty: nothing is cached).
        std::filesystem::path iconDir;
        std::optional<InstallPaths::Found> installPaths;
        std::filesystem::path cacheDir;
        // Scenes to parse on threads from the moment the types are known, while the store,
        // the settings, the services and the front end's window come up: the first scene and
        // the screen it goes on to.
        std::vector<std::string> parseAhead;
    };

    explicit RuntimeHost(Options options);
    ~RuntimeHost();
    RuntimeHost(const RuntimeHost&) = delete;
    RuntimeHost& operator=(const RuntimeHost&) = delete;

    // Why start-up failed (a settings file that does not read); empty when it did not.
    [[nodiscard]] const std::string& startError() const { return startError_; }

    Engine& engine() { return *engine_; }
    const LogCapture& log() const { return *log_; }
    const Options& options() const { return options_; }
    // The preference store's directory for this run (empty for a store in memory).
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // The sound device from now on; the host starts with the headless recorder, and a
    // front end that opens a real device hands it over here.
    void setAudioDevice(std::unique_ptr<AudioDevice> device);
    // How the front end takes its window off the screen (and stops drawing into it). At
    // shutdown that comes first, so quitting shows at once; then the scenes' last hooks,
    // the store's last commit and, last of all, the sound device, which SDL closes only
    // once two buffers have drained.
    void setWindowClose(std::function<void()> close) { windowClose_ = std::move(close); }

    // Opens the first scene (a name or a .json path below the content folder) and plays
    // its first frame.
    void start(const std::string& scene);

  private:
    void loadSettings();

    Options options_;
    std::unique_ptr<LogCapture> log_;
    std::unique_ptr<TempDir> tempData_;
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<Engine> engine_;
    std::filesystem::path dataDir_;
    std::string startError_;
    std::function<void()> windowClose_;
};

}  // namespace tricklet
