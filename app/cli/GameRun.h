#pragma once
#include "app/cli/CommandLine.h"
#include "engine/core/InstallPaths.h"

namespace tricklet {

// Plays the game as the command line asks (in a window, headless, a script, a screenshot,
// one of the gallery's runs) from the game's files at `paths`, and returns the program's
// exit status.
[[nodiscard]] int runGame(const CommandLine& line, const InstallPaths::Found& paths);

// `--gallery DIR`: draws the whole gallery by runs of this program (`argv0` when the
// running program cannot be found otherwise), and returns the program's exit status.
[[nodiscard]] int runGallery(const CommandLine& line, const InstallPaths::Found& paths,
                             const char* argv0);

}  // namespace tricklet
