// Tricklet: a trick-puzzle game. This is the command line; the game itself lives in game/
// and the engine it runs on in engine/. The options are read in app/cli/CommandLine and
// played by app/cli/GameRun through the runtime host (app/host/).
#include <iostream>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/cli/CommandLine.h"
#include "app/cli/GameRun.h"
#include "engine/core/Application.h"
#include "engine/core/InstallPaths.h"
#include "engine/core/QuitSignals.h"

#ifndef TRICKLET_VERSION
#define TRICKLET_VERSION "0.0.0"
#endif

using namespace tricklet;

namespace {

// What this build knows about where it was built and how it installs.
InstallPaths::Build buildLayout() {
    InstallPaths::Build build;
    build.buildDir = TRICKLET_BUILD_DIR;
    build.sourceContent = TRICKLET_CONTENT_DIR;
    build.buildIcons = TRICKLET_ICON_DIR;
    build.dataFromBin = TRICKLET_DATA_FROM_BIN;
    return build;
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // glibc gives every thread that allocates while another holds the heap a heap of its
    // own, up to eight per core, and keeps what each has freed: the raster, text and sound
    // workers and the GL driver's threads would each hold their own few megabytes. Two are
    // plenty for threads that mostly wait.
    mallopt(M_ARENA_MAX, 2);
#endif
    QuitSignals::install();
    CommandLine defaults;
    defaults.walkthroughs = TRICKLET_WALKTHROUGH_DIR;
    auto parsed = parseCommandLine(argc, argv, TRICKLET_VERSION, std::move(defaults));
    if (!parsed) return parsed.error().code;
    const CommandLine& line = parsed.value();
    Application::setVersion(TRICKLET_VERSION);
    // The game's own files: beside the installed program, or the build tree it runs from.
    const InstallPaths::Found& paths = InstallPaths::find(buildLayout(), line.content);
    if (paths.content.empty()) {
        std::cerr << "tricklet: " << paths.error << "\n";
        return 2;
    }
    if (!line.galleryDir.empty()) return runGallery(line, paths, argv[0]);
    return runGame(line, paths);
}
