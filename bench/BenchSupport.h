#pragma once
#include <filesystem>
#include <system_error>

#include "app/host/PlayDriver.h"
#include "app/host/RuntimeHost.h"
#include "engine/settings/Settings.h"

namespace tricklet {

// The build folder a benchmark program was built in: the programs it starts (the game, the
// bare-SDL yardstick) lie below it.
inline std::filesystem::path benchBuildDir() {
    std::error_code ec;
    return std::filesystem::canonical("/proc/self/exe", ec).parent_path().parent_path();
}

struct BenchGameOptions {
    std::filesystem::path content = TRICKLET_CONTENT_DIR;
    std::filesystem::path dataDir;  // empty: a fresh temporary store, removed afterwards
    std::filesystem::path iconDir = TRICKLET_ICON_DIR;
};

namespace detail {
// Holds the host so that it is up before the driver.
struct BenchHost {
    explicit BenchHost(const BenchGameOptions& o) : host(hostOptions(o)) {}
    static RuntimeHost::Options hostOptions(const BenchGameOptions& o) {
        RuntimeHost::Options h;
        h.content = o.content;
        h.dataDir = o.dataDir;
        h.iconDir = o.iconDir;
        h.settingsFiles = Settings::shippedFiles(o.content);
        return h;
    }
    RuntimeHost host;
};
}  // namespace detail

// The game started as the program starts it, through the runtime host, with the content's
// build settings and the idle services (no ads, no network), driven headless: what is
// measured is the shipped code, with nothing of the tests' support in it.
class BenchGame : private detail::BenchHost, public PlayDriver {
  public:
    using Options = BenchGameOptions;
    BenchGame() : BenchGame(Options{}) {}
    explicit BenchGame(const Options& o)
        : detail::BenchHost(o), PlayDriver(host.engine(), host.log()) {}
};

}  // namespace tricklet
