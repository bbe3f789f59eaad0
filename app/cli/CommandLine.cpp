/*
 * Turns argc and argv into a CommandLine, or into the status to quit with. Helper functions tell
 * CLI11 which field of one struct an option fills, a single parse call writes them in place, and
 * checks on the window size's format and on options that exclude one another follow. Fields whose
 * option is absent keep what the caller passed as defaults, apart from the job count, which is
 * computed just before parsing.
 */
#include "app/cli/CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <thread>

namespace tricklet {

namespace {

struct Size {
    int width = 0, height = 0;
};

// "540x960" to a window size; nothing for anything else.
std::optional<Size> parseSize(const std::string& text) {
    // sscanf counts the fields it filled: "540x960" gives 3, "540" gives 1, and "540x960p" gives 4
    // because the trailing character lands in `extra`. Exactly 3 therefore means that nothing
    // follows the height.
    Size s;
    char x = 0, extra = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &s.width, &x, &s.height, &extra) != 3 ||
        (x != 'x' && x != 'X') || s.width <= 0 || s.height <= 0 || s.width > 16384 ||
        s.height > 16384)
        return std::nullopt;
    return s;
}

// CLI11 keeps references to the fields of `c`, so it must stay at the same address until parsing
// is done. `sceneOption` hands the option itself back, since `scene` has a default and its value
// cannot tell whether it was typed.
void addGameOptions(CLI::App& app, CommandLine& c, CLI::Option*& sceneOption) {
    app.add_flag("--headless", c.headless, "Run without a window, on a virtual clock");
    app.add_option("--script", c.script, "Play the actions of a script file (see README)")
        ->check(CLI::ExistingFile);
    sceneOption =
        app.add_option("--scene", c.scene,
                       "The scene to start in (a name, or a .json path below the content folder; "
                       "default: the start-up scene, then the title)");
    app.add_option(
        "--lang", c.language,
        "The device language: ja, en, zh, zh-Hans, zh-Hant, de, ... (default: the locale)");
    app.add_option("--content", c.content, "The content folder")->check(CLI::ExistingDirectory);
    // The default of -1 escapes the check, which looks at typed values; a typed 0 passes and acts
    // like no --frames, because finishRun tests for frames > 0.
    app.add_option("--frames", c.frames, "Run this many frames, then quit")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--seed", c.seed, "Seed of the random numbers");
    app.add_option("--data-dir", c.dataDir,
                   "Where the player's progress is stored (default: $XDG_DATA_HOME/tricklet)");
    app.add_option("--cache-dir", c.cacheDir,
                   "Where work worth keeping between runs (rasterised art, sounds) is cached "
                   "(default: $XDG_CACHE_HOME/tricklet)");
    app.add_option("--settings", c.settingsFile,
                   "A settings file overriding the shipped build settings")
        ->check(CLI::ExistingFile);
    app.add_flag("--offline", c.offline, "Act as if the device had no network");
    app.add_flag("--ads-demo", c.adsDemo,
                 "Start in the ads demo, which shows each kind of ad in turn");
    app.add_option("--stage", c.stage, "Start the game directly on this stage (0 to 19)")
        ->check(CLI::Range(0, 19));
}

void addWindowOptions(CLI::App& app, CommandLine& c) {
    app.add_flag("--fullscreen", c.fullscreen, "Start fullscreen (F11 switches)");
    app.add_option("--screenshot", c.screenshot,
                   "Write the window's picture to this PNG after --frames N (default 1) or the "
                   "--script, then quit; "
                   "needs no display");
    app.add_option("--window-size", c.windowSize, "The window's size in pixels, WIDTHxHEIGHT");
}

void addGalleryOptions(CLI::App& app, CommandLine& c) {
    app.add_option("--gallery", c.galleryDir,
                   "Write a picture of every room and of every ending's last frame, in each "
                   "language, and a contact sheet per stage, to this folder; needs no display");
    app.add_option("--walkthroughs", c.walkthroughs,
                   "The gallery's walkthrough folders, one per stage (default: the source tree's)");
    app.add_option("--gallery-only", c.galleryOnly,
                   "Draw only these gallery groups (stage3, locker, ...); may be repeated");
    app.add_option("--jobs", c.jobs, "How many gallery pictures are drawn at once")
        ->check(CLI::Range(1, 256));
    // The gallery's own runs of this program; not for players, so not in --help.
    app.add_option("--gallery-rooms", c.roomsDir)->group("");
    app.add_option("--gallery-group", c.roomsGroup)->group("");
    app.add_option("--gallery-ending", c.endingFile)->group("");
}

}  // namespace

Result<CommandLine, ExitStatus> parseCommandLine(int argc, char** argv, const char* version,
                                                 CommandLine defaults) {
    // The options write into `out` as they are read.
    CommandLine out = std::move(defaults);
    CLI::App app{"Tricklet: tap, drag and outwit twenty little stages."};
    app.set_version_flag("--version", std::string("tricklet ") + version);
    // hardware_concurrency may be 0 when the count is unknown, and 1 / 2 is 0 as well, so at least
    // one job is forced; 8 threads give 4. This has to precede the parse, or it would overwrite
    // --jobs.
    out.jobs = std::max(1, static_cast<int>(std::thread::hardware_concurrency()) / 2);
    CLI::Option* sceneOption = nullptr;
    addGameOptions(app, out, sceneOption);
    addWindowOptions(app, out);
    addGalleryOptions(app, out);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return fail(ExitStatus{app.exit(e)});
    }
    // Typing the default, `--scene PreLoad`, still counts as given, which stops a script's opening
    // `scene` line from taking over in firstScene.
    out.sceneGiven = sceneOption->count() > 0;
    if (!out.windowSize.empty()) {
        const std::optional<Size> size = parseSize(out.windowSize);
        if (!size) {
            std::cerr << "tricklet: --window-size wants WIDTHxHEIGHT, such as 540x960\n";
            return fail(ExitStatus{2});
        }
        out.windowWidth = size->width;
        out.windowHeight = size->height;
    }
    // A headless game opens no window, yet the pictures are taken from the window's renderer. With
    // --gallery the pair is let through, as runGallery looks at neither option.
    if (out.headless && out.offscreen() && out.galleryDir.empty()) {
        std::cerr << "tricklet: --screenshot draws the window's picture; leave out --headless (no "
                     "display is needed)\n";
        return fail(ExitStatus{2});
    }
    return out;
}

}  // namespace tricklet
