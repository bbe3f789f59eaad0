#pragma once
#include <filesystem>
#include <system_error>

namespace tricklet {

// The build folder a benchmark program was built in: the programs it starts (the game, the
// bare-SDL yardstick) lie below it.
inline std::filesystem::path benchBuildDir() {
    std::error_code ec;
    return std::filesystem::canonical("/proc/self/exe", ec).parent_path().parent_path();
}

}  // namespace tricklet
