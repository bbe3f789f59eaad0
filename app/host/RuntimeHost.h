#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace tricklet {

class TempDir;

// Starts the game up and shuts it down again: the log, the engine, the random numbers,
// the language and the preference store, in that order, and back in reverse. The program,
// the content checker, the benchmarks and the tests' Player all run the game through one.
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
    };

    explicit RuntimeHost(Options options);
    ~RuntimeHost();
    RuntimeHost(const RuntimeHost&) = delete;
    RuntimeHost& operator=(const RuntimeHost&) = delete;

    Engine& engine() { return *engine_; }
    const LogCapture& log() const { return *log_; }
    const Options& options() const { return options_; }
    // The preference store's directory for this run.
    const std::filesystem::path& dataDir() const { return dataDir_; }

  private:
    Options options_;
    std::unique_ptr<LogCapture> log_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<TempDir> tempData_;
    std::filesystem::path dataDir_;
};

}  // namespace tricklet
