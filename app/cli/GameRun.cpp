#include "app/cli/GameRun.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "app/gallery/Gallery.h"
#include "app/host/PlayDriver.h"
#include "app/host/RuntimeHost.h"
#include "app/host/ScriptRunner.h"
#include "backends/desktop/DesktopServices.h"
#include "backends/sdl/SdlAudioDevice.h"
#include "backends/sdl/SdlWindow.h"
#include "engine/cache/DiskCache.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/settings/Settings.h"
#include "game/flow/PreLoad.h"

namespace tricklet {

namespace fs = std::filesystem;

namespace {

// The first scene: the ads demo, a stage through the whole start-up (so every manager is
// there), --scene's, or none when a script opens with a `scene` line of its own (it starts
// there, without the start-up scene's long-lived managers in the way).
std::string firstScene(const CommandLine& line) {
    if (line.stage >= 0) return "PreLoad";
    if (line.adsDemo) return "AdsDemo";
    const bool scriptPicksScene = !line.script.empty() && !line.sceneGiven &&
                                  ScriptRunner::firstCommand(line.script) == "scene";
    return scriptPicksScene ? std::string() : line.scene;
}

RuntimeHost::Options hostOptions(const CommandLine& line, const InstallPaths::Found& paths) {
    RuntimeHost::Options options;
    options.content = paths.content;
    options.language = line.language;  // empty: the locale decides
    options.seed = line.seed;
    options.echoLog = true;
    options.dataDir = line.dataDir.empty() ? PlayerPrefs::defaultDataDir() : fs::path(line.dataDir);
    // No home folder: play in memory rather than store progress in some current directory.
    options.memoryStore = options.dataDir.empty();
    // The build settings and the desktop services come before the first scene: the ad
    // units read their identifiers when they are created.
    options.settingsFiles = Settings::standardFiles(options.content, line.settingsFile);
    options.installServices = [offline = line.offline,
                               dataDir = options.dataDir](const Settings& s) {
        installDesktopServices(s, offline, dataDir);
    };
    // The first scene, and the title the start-up scene goes on to, are parsed on threads
    // while the rest starts up.
    const std::string scene = firstScene(line);
    if (!scene.empty()) options.parseAhead.push_back(scene);
    if (scene == "PreLoad" && line.stage < 0) options.parseAhead.push_back(PreLoad::kTitle);
    options.iconDir = paths.icons;
    options.installPaths = paths;
    // Headless runs draw and play nothing, so they keep no cache.
    if (!line.headless)
        options.cacheDir =
            line.cacheDir.empty() ? DiskCache::defaultDir() : fs::path(line.cacheDir);
    return options;
}

// In an ending's run, the frame the ending's animation ends on is drawn (and no other).
void watchEnding(const CommandLine& line, SdlWindow& window, Engine& engine) {
    gallery::watchEnding(engine, line.endingFile,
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

// Opens the window and its sound; false (said on stderr) when there is no window to be had.
bool openWindow(const CommandLine& line, SdlWindow& window, RuntimeHost& host) {
    SdlWindow::Config config;
    config.fullscreen = line.fullscreen;
    config.offscreen = line.offscreen();
    config.width = line.windowWidth;
    config.height = line.windowHeight;
    if (Status opened = window.open(config); !opened) {
        std::cerr << "tricklet: " << opened.error() << "\n";
        return false;
    }
    window.attach(host.engine());
    // At quit the window goes before the rest of the game shuts down behind it.
    host.setWindowClose([&window] { window.close(); });
    // Pictures for files draw only the frames they keep, and are silent.
    if (line.offscreen())
        host.engine().system<RenderSystem>().setRenderer(nullptr);
    else if (auto audio = SdlAudioDevice::open())
        host.setAudioDevice(std::move(audio));
    if (!line.endingFile.empty()) watchEnding(line, window, host.engine());
    return true;
}

void startFirstScene(const CommandLine& line, const std::string& scene, RuntimeHost& host,
                     PlayDriver& player) {
    if (line.roomShots()) gallery::prepareRoomRun();
    if (line.stage >= 0) PreLoad::startOnStage(line.stage);
    // The title's pictures are asked for before the start-up scene is made, so they have
    // that long to be read or made (a window that draws only; nothing without one).
    if (scene == "PreLoad" && line.stage < 0) RenderSystem::warmSceneOnce(PreLoad::kTitle);
    if (!scene.empty()) host.start(scene);
    for (int frame = 0; line.stage >= 0 && PreLoad::stageStarting() && frame < 600; ++frame)
        player.frames(1);
}

// Draws the frame about to be made into `file`; false (said on stderr) when it was not written.
bool drawNextFrame(SdlWindow& window, PlayDriver& player, const fs::path& file) {
    const int before = window.renderer().screenshotsTaken();
    player.engine().system<RenderSystem>().setRenderer(&window.renderer());
    window.renderer().requestScreenshot(file);
    player.frames(1);
    if (window.renderer().screenshotsTaken() > before) return true;
    std::cerr << "tricklet: " << window.renderer().screenshotError() << "\n";
    return false;
}

// The gallery's rooms run: each room's picture is the one frame drawn.
int shootRooms(const CommandLine& line, SdlWindow& window, PlayDriver& player) {
    auto shoot = [&](const fs::path& file) {
        const bool drawn = drawNextFrame(window, player, file);
        player.engine().system<RenderSystem>().setRenderer(nullptr);
        return drawn;
    };
    const std::string lang = line.language.empty() ? "default" : line.language;
    const int shot = gallery::shootRooms(player, shoot, line.roomsDir, line.roomsGroup, lang,
                                         line.galleryOnly, std::cerr);
    std::cout << "rooms drawn: " << std::max(shot, 0) << "\n";
    return shot < 0 ? 1 : 0;
}

// After the script (if any): the pictures asked for, the game in its window until the
// player closes it, or --frames frames headless.
int finishRun(const CommandLine& line, SdlWindow& window, PlayDriver& player) {
    if (line.roomShots()) return shootRooms(line, window, player);
    if (!line.screenshot.empty()) {
        // The last of the frames is the one drawn and kept.
        player.frames((line.frames > 0 ? line.frames : 1) - 1);
        return drawNextFrame(window, player, line.screenshot) ? 0 : 1;
    }
    if (!line.headless && !Application::isQuitting()) {
        // A script plays in the window and then quits; otherwise the game runs until the
        // player closes it (or for --frames frames).
        if (line.script.empty()) window.run(line.frames > 0 ? line.frames : 0);
        PlayerPrefs::save();
    } else if (line.frames > 0) {
        player.frames(line.frames);
    }
    return 0;
}

}  // namespace

int runGame(const CommandLine& line, const InstallPaths::Found& paths) {
    // Made before the host, so SDL shuts down after the host has closed the window and then
    // the sound device.
    SdlWindow window;
    RuntimeHost host(hostOptions(line, paths));
    if (!host.startError().empty()) {
        std::cerr << "tricklet: " << host.startError() << "\n";
        return 2;
    }
    PlayDriver player(host.engine(), host.log());
    const std::string scene = firstScene(line);
    if (!line.headless && !openWindow(line, window, host)) return 1;
    startFirstScene(line, scene, host, player);

    int status = 0;
    if (!line.script.empty()) {
        ScriptRunner runner(player, std::cout);
        const auto result = runner.runFile(line.script);
        status = result.ok ? 0 : 1;
        if (result.ok) std::cout << "script passed\n";
    }
    if (finishRun(line, window, player) != 0) status = 1;
    return status;
}

int runGallery(const CommandLine& line, const InstallPaths::Found& paths, const char* argv0) {
    gallery::Options g;
    g.outDir = line.galleryDir;
    std::error_code ec;
    g.program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) g.program = fs::absolute(argv0);
    g.walkthroughs = line.walkthroughs;
    g.only = line.galleryOnly;
    if (!line.language.empty()) g.languages = {line.language};
    if (!line.windowSize.empty()) g.windowSize = line.windowSize;
    g.jobs = line.jobs;
    g.content = paths.content;
    g.cacheDir = line.cacheDir;
    return gallery::run(g, std::cout, std::cerr);
}

}  // namespace tricklet
