// Tricklet: a trick-puzzle game. This is the command line; the game itself lives in game/
// and the engine it runs on in engine/.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>

#include "app/gallery/Gallery.h"
#include "app/host/PlayDriver.h"
#include "app/host/RuntimeHost.h"
#include "app/host/ScriptRunner.h"
#include "backends/desktop/DesktopServices.h"
#include "backends/sdl/SdlAudioDevice.h"
#include "backends/sdl/SdlWindow.h"
#include "engine/audio/AudioDevice.h"
#include "engine/cache/DiskCache.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/InstallPaths.h"
#include "engine/core/QuitSignals.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteSource.h"
#include "engine/settings/Settings.h"
#include "game/flow/PreLoad.h"

#ifndef TRICKLET_VERSION
#define TRICKLET_VERSION "0.0.0"
#endif

namespace fs = std::filesystem;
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

// "540x960" to a window size; false for anything else.
bool parseSize(const std::string& text, int& w, int& h) {
    char x = 0, extra = 0;
    return std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) == 3 &&
           (x == 'x' || x == 'X') && w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

}  // namespace

int main(int argc, char** argv) {
    QuitSignals::install();
    CLI::App app{"Tricklet: tap, drag and outwit twenty little stages."};
    app.set_version_flag("--version", std::string("tricklet ") + TRICKLET_VERSION);

    bool headless = false;
    std::string script, scene = "PreLoad", lang, content;
    int frames = -1;
    uint64_t seed = 1;
    app.add_flag("--headless", headless, "Run without a window, on a virtual clock");
    app.add_option("--script", script, "Play the actions of a script file (see README)")
        ->check(CLI::ExistingFile);
    auto* sceneOption =
        app.add_option("--scene", scene,
                       "The scene to start in (a name, or a .json path below the content folder; "
                       "default: the start-up scene, then the title)");
    app.add_option(
        "--lang", lang,
        "The device language: ja, en, zh, zh-Hans, zh-Hant, de, ... (default: the locale)");
    app.add_option("--content", content, "The content folder")->check(CLI::ExistingDirectory);
    app.add_option("--frames", frames, "Run this many frames, then quit")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--seed", seed, "Seed of the random numbers");
    std::string dataDir;
    app.add_option("--data-dir", dataDir,
                   "Where the player's progress is stored (default: $XDG_DATA_HOME/tricklet)");
    std::string cacheDir;
    app.add_option("--cache-dir", cacheDir,
                   "Where work worth keeping between runs (rasterised art, sounds) is cached "
                   "(default: $XDG_CACHE_HOME/tricklet)");
    std::string settingsFile;
    bool offline = false, adsDemo = false;
    app.add_option("--settings", settingsFile,
                   "A settings file overriding the shipped build settings")
        ->check(CLI::ExistingFile);
    app.add_flag("--offline", offline, "Act as if the device had no network");
    app.add_flag("--ads-demo", adsDemo,
                 "Start in the ads demo, which shows each kind of ad in turn");
    int stage = -1;
    app.add_option("--stage", stage, "Start the game directly on this stage (0 to 19)")
        ->check(CLI::Range(0, 19));
    // The window.
    bool fullscreen = false;
    std::string screenshot, windowSize;
    app.add_flag("--fullscreen", fullscreen, "Start fullscreen (F11 switches)");
    app.add_option("--screenshot", screenshot,
                   "Write the window's picture to this PNG after --frames N (default 1) or the "
                   "--script, then quit; "
                   "needs no display");
    app.add_option("--window-size", windowSize, "The window's size in pixels, WIDTHxHEIGHT");
    // The gallery: every room and ending as pictures, each drawn by a run of this program.
    std::string galleryDir, walkthroughs = TRICKLET_WALKTHROUGH_DIR, roomsDir, roomsGroup,
                            endingFile;
    std::vector<std::string> galleryOnly;
    int jobs = std::max(1, static_cast<int>(std::thread::hardware_concurrency()) / 2);
    app.add_option("--gallery", galleryDir,
                   "Write a picture of every room and of every ending's last frame, in each "
                   "language, and a contact sheet per stage, to this folder; needs no display");
    app.add_option("--walkthroughs", walkthroughs,
                   "The gallery's walkthrough folders, one per stage (default: the source tree's)");
    app.add_option("--gallery-only", galleryOnly,
                   "Draw only these gallery groups (stage3, locker, ...); may be repeated");
    app.add_option("--jobs", jobs, "How many gallery pictures are drawn at once")
        ->check(CLI::Range(1, 256));
    // One run of the gallery's: the rooms of every built stage (or of the scene's stage).
    app.add_option("--gallery-rooms", roomsDir)->group("");
    app.add_option("--gallery-group", roomsGroup)->group("");
    // Another: an ending's last frame, under the result panel that ends the --script.
    app.add_option("--gallery-ending", endingFile)->group("");
    CLI11_PARSE(app, argc, argv);

    Application::setVersion(TRICKLET_VERSION);
    const std::string language = lang.empty() ? "" : lang;

    // The game's own files: beside the installed program, or the build tree it runs from.
    const InstallPaths::Found& paths = InstallPaths::find(buildLayout(), content);
    if (paths.content.empty()) {
        std::cerr << "tricklet: " << paths.error << "\n";
        return 2;
    }
    if (!galleryDir.empty()) {
        gallery::Options g;
        g.outDir = galleryDir;
        std::error_code ec;
        g.program = fs::read_symlink("/proc/self/exe", ec);
        if (ec) g.program = fs::absolute(argv[0]);
        g.walkthroughs = walkthroughs;
        g.only = galleryOnly;
        if (!lang.empty()) g.languages = {lang};
        if (!windowSize.empty()) g.windowSize = windowSize;
        g.jobs = jobs;
        g.content = paths.content;
        g.cacheDir = cacheDir;
        return gallery::run(g, std::cout, std::cerr);
    }
    const bool roomShots = !roomsDir.empty();
    RuntimeHost::Options options;
    options.content = paths.content;
    options.language = language;  // empty: the locale decides
    options.seed = seed;
    options.echoLog = true;
    options.dataDir = dataDir.empty() ? PlayerPrefs::defaultDataDir() : fs::path(dataDir);
    // No home folder: play in memory rather than store progress in some current directory.
    options.memoryStore = options.dataDir.empty();
    // The build settings and the desktop services come before the first scene: the ad
    // units read their identifiers when they are created.
    options.settingsFiles = Settings::standardFiles(options.content, settingsFile);
    options.installServices = [offline, dataDir = options.dataDir](const Settings& s) {
        installDesktopServices(s, offline, dataDir);
    };

    int windowW = 0, windowH = 0;
    if (!windowSize.empty() && !parseSize(windowSize, windowW, windowH)) {
        std::cerr << "tricklet: --window-size wants WIDTHxHEIGHT, such as 540x960\n";
        return 2;
    }
    if (headless && (!screenshot.empty() || roomShots)) {
        std::cerr << "tricklet: --screenshot draws the window's picture; leave out --headless (no "
                     "display is needed)\n";
        return 2;
    }
    SpriteSource::setIconDir(paths.icons);
    // Headless runs draw and play nothing, so they keep no cache.
    if (!headless)
        DiskCache::setCurrentDir(cacheDir.empty() ? DiskCache::defaultDir() : fs::path(cacheDir));
    // Made before the host, so SDL shuts down after the host has closed the sound device.
    SdlWindow window;
    RuntimeHost host(options);
    if (!host.startError().empty()) {
        std::cerr << "tricklet: " << host.startError() << "\n";
        return 2;
    }
    PlayDriver player(host.engine(), host.log());
    if (!headless) {
        SdlWindow::Config config;
        config.fullscreen = fullscreen;
        config.offscreen = !screenshot.empty() || roomShots;
        config.width = windowW;
        config.height = windowH;
        std::string error;
        if (!window.open(config, error)) {
            std::cerr << "tricklet: " << error << "\n";
            return 1;
        }
        window.attach(player.engine());
        // Screenshots draw only the frame they keep, and are silent.
        if (!screenshot.empty() || roomShots)
            player.engine().system<RenderSystem>().setRenderer(nullptr);
        else if (auto audio = SdlAudioDevice::open())
            host.setAudioDevice(std::move(audio));
        if (!endingFile.empty()) {
            auto& engine = player.engine();
            gallery::watchEnding(engine, endingFile,
                                 {[&window, &engine](const fs::path& file) {
                                      engine.system<RenderSystem>().setRenderer(&window.renderer());
                                      window.renderer().requestScreenshot(file);
                                  },
                                  [&window, &engine] {
                                      // The run's own screenshot may be this very frame.
                                      if (!window.renderer().screenshotPending())
                                          engine.system<RenderSystem>().setRenderer(nullptr);
                                  }});
        }
    }
    if (adsDemo) scene = "AdsDemo";
    if (roomShots) gallery::prepareRoomRun();
    // Straight into a stage, through the whole start-up so every manager is there.
    if (stage >= 0) {
        scene = "PreLoad";
        PreLoad::startOnStage(stage);
    }
    // A script that opens with its own `scene` line starts there, without the start-up
    // scene's long-lived managers in the way.
    const bool scriptPicksScene = !script.empty() && sceneOption->count() == 0 && stage < 0 &&
                                  !adsDemo && ScriptRunner::firstCommand(script) == "scene";
    if (!scriptPicksScene) host.start(scene);
    for (int frame = 0; stage >= 0 && PreLoad::stageStarting() && frame < 600; ++frame)
        player.frames(1);

    int status = 0;
    if (!script.empty()) {
        ScriptRunner runner(player, std::cout);
        const auto result = runner.runFile(script);
        status = result.ok ? 0 : 1;
        if (result.ok) std::cout << "script passed\n";
    }
    if (roomShots) {
        // Each room's picture is the one frame drawn.
        auto& render = player.engine().system<RenderSystem>();
        auto shoot = [&](const fs::path& file) {
            const int before = window.renderer().screenshotsTaken();
            render.setRenderer(&window.renderer());
            window.renderer().requestScreenshot(file);
            player.frames(1);
            render.setRenderer(nullptr);
            if (window.renderer().screenshotsTaken() > before) return true;
            std::cerr << "tricklet: " << window.renderer().screenshotError() << "\n";
            return false;
        };
        const int shot =
            gallery::shootRooms(player, shoot, roomsDir, roomsGroup,
                                lang.empty() ? "default" : lang, galleryOnly, std::cerr);
        if (shot < 0) status = 1;
        std::cout << "rooms drawn: " << std::max(shot, 0) << "\n";
    } else if (!screenshot.empty()) {
        // The last of the frames is the one drawn and kept.
        const int run = frames > 0 ? frames : 1;
        player.frames(run - 1);
        const int before = window.renderer().screenshotsTaken();
        player.engine().system<RenderSystem>().setRenderer(&window.renderer());
        window.renderer().requestScreenshot(screenshot);
        player.frames(1);
        if (window.renderer().screenshotsTaken() == before) {
            std::cerr << "tricklet: " << window.renderer().screenshotError() << "\n";
            status = 1;
        }
    } else if (!headless && !Application::isQuitting()) {
        // A script plays in the window and then quits; otherwise the game runs until the
        // player closes it (or for --frames frames).
        if (script.empty()) window.run(frames > 0 ? frames : 0);
        PlayerPrefs::save();
    } else if (frames > 0) {
        player.frames(frames);
    }
    window.detach();
    return status;
}
