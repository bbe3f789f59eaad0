#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace tricklet {

// What the command line asked for, checked: every value here is usable as it stands.
struct CommandLine {
    bool headless = false;
    std::string script;
    std::string scene = "PreLoad";
    bool sceneGiven = false;  // --scene was on the line
    std::string language;     // empty: the locale decides
    std::string content;      // empty: beside the program, or its build tree
    int frames = -1;
    uint64_t seed = 1;
    std::string dataDir;   // empty: the player's usual data folder
    std::string cacheDir;  // empty: the usual cache folder
    std::string settingsFile;
    bool offline = false;
    bool adsDemo = false;
    int stage = -1;
    // The window.
    bool fullscreen = false;
    std::string screenshot;
    std::string windowSize;                 // as given; empty: the default size
    int windowWidth = 0, windowHeight = 0;  // windowSize read; 0: the default size
    // The gallery: every room and ending as pictures, each drawn by a run of this program.
    std::string galleryDir;
    std::string walkthroughs;  // the caller sets the default before parsing
    std::vector<std::string> galleryOnly;
    int jobs = 1;  // set to half the cores by parseCommandLine
    // One run of the gallery's: the rooms of every built stage (or of the scene's stage),
    // or an ending's last frame under the result panel that ends the --script.
    std::string roomsDir, roomsGroup, endingFile;

    bool roomShots() const { return !roomsDir.empty(); }
    // The window is drawn into files only, and needs no display.
    bool offscreen() const { return !screenshot.empty() || roomShots(); }
};

// The status the program ends with at once: 0 after --help or --version, 2 after a
// mistake (explained on stderr).
struct ExitStatus {
    int code = 0;
};

// Reads the command line over `defaults`: what to play, or how to end at once.
[[nodiscard]] Result<CommandLine, ExitStatus> parseCommandLine(int argc, char** argv,
                                                               const char* version,
                                                               CommandLine defaults = {});

}  // namespace tricklet
