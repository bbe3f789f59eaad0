// Drawing speed: the whole process from start to its first drawn frame, and one frame of a
// busy screen (200 sprites, 30 texts) at 1080x1920 with the software renderer, cold (every
// sprite and text rasterised) and warm (everything cached, as in play).
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/host/TempDir.h"
#include "backends/sdl/SdlRenderer.h"
#include "bench/BenchSupport.h"
#include "engine/render/RenderSystem.h"

// posix_spawn takes the environment explicitly; passing environ gives the child the same variables
// as this process.
extern char** environ;

namespace tricklet {
namespace {
namespace fs = std::filesystem;

// tricklet --screenshot: start, load the demo, draw one frame, write it, quit.
void StartupToFirstFrame(benchmark::State& state) {
    const std::string exe = (benchBuildDir() / "app" / "tricklet").string();
    // Made once, outside the loop, so later runs of the child share the picture path and the data
    // directory with the earlier ones.
    TempDir tmp;
    const std::string out = (tmp.path() / "first.png").string(),
                      data = (tmp.path() / "data").string();
    for (auto _ : state) {
        // The array borrows the characters of exe, out and data, which outlive the loop, and must
        // end in a null pointer.
        const char* argv[] = {exe.c_str(), "--screenshot", out.c_str(),  "--frames",
                              "1",         "--data-dir",   data.c_str(), nullptr};
        pid_t pid = 0;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Descriptor 2 is the child's stderr; sending it to /dev/null keeps its messages out of
        // the benchmark's output.
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        // The const_cast is there because posix_spawn wants char* const[]. It returns an error
        // number directly instead of setting errno.
        if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, const_cast<char**>(argv), environ) !=
            0) {
            state.SkipWithError("cannot start tricklet (build it first)");
            break;
        }
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        // Blocks until the child ends, so the wall time covers its whole life, including writing
        // the picture and shutting down.
        waitpid(pid, &status, 0);
        // WEXITSTATUS means something only after a normal exit, so WIFEXITED comes first; a child
        // killed by a signal counts as failed too.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("tricklet failed");
            break;
        }
    }
}
BENCHMARK(StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

// 200 sprites of our own art at many sizes, some turned, and 30 texts in three languages.
std::string busyScene() {
    static const char* art[] = {"main/slot", "main/round_btn", "main/card",  "main/btn_ok",
                                "main/glow", "demo/house",     "demo/cloud", "main/arrow_l"};
    static const char* words[] = {"Stage12", "家に帰ろう", "我们回家吧",
                                  "Tap the box twice to open it", "ぬいぐるみを取ろう"};
    static const char* fonts[] = {"default", "Japanese", "Chinese", "Bold", "Japanese-Bold"};
    std::string s =
        R"({"name":"Busy","objects":[{"name":"Canvas","components":[{"type":"Canvas"}],"children":[)";
    s +=
        R"({"name":"Back","rect":{"anchor":"stretch","size":[0,0]},"components":[{"type":"Image","sprite":"art:main/background"}]})";
    // 199 sprites plus the background above make 200. The background comes first, so every later
    // object can begin with a comma.
    for (int i = 0; i < 199; ++i) {
        // Ten columns, 100 apart, and rows 90 apart: i = 36 lands at x 150, y -590 with size 80,
        // is turned by 15 degrees and shows art[4]. Sizes run from 60 to 180, so neighbours
        // overlap.
        const int x = (i % 10) * 100 - 450, y = (i / 10) * 90 - 860, size = 60 + (i % 7) * 20;
        s += ",{\"name\":\"S" + std::to_string(i) + "\",\"rect\":{\"pos\":[" + std::to_string(x) +
             "," + std::to_string(y) + "],\"size\":[" + std::to_string(size) + "," +
             std::to_string(size) +
             "],\"rotation\":" + std::to_string(i % 3 == 0 ? 15 * (i % 5) : 0) +
             "},\"components\":[{\"type\":\"Image\",\"sprite\":\"art:" + art[i % 8] + "\"}]}";
    }
    // Three columns by ten rows. Word and font share the index i % 5, so a text keeps its font;
    // with four font sizes that gives 20 different texts, and the last ten repeat the first ten.
    for (int i = 0; i < 30; ++i) {
        s += ",{\"name\":\"T" + std::to_string(i) + "\",\"rect\":{\"pos\":[" +
             std::to_string((i % 3) * 340 - 340) + "," + std::to_string((i / 3) * 180 - 850) +
             "],\"size\":[320,160]},\"components\":[{\"type\":\"Text\",\"text\":\"" + words[i % 5] +
             "\",\"font\":\"" + fonts[i % 5] +
             "\",\"fontSize\":" + std::to_string(32 + (i % 4) * 6) +
             ",\"alignment\":\"MiddleCenter\",\"color\":\"#5b3a29\"}]}";
    }
    // Closes the canvas's children, the canvas, the objects list and the document, in that order.
    return s + "]}]}";
}

// Holds the running game and an in-memory screen for both frame benchmarks. content is declared
// before player, so the directory object outlives the game that reads from it.
struct BusyScreen {
    TempDir content;
    std::unique_ptr<BenchGame> player;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    BusyScreen() {
        content.write("scenes/Busy.json", busyScene());
        // The art is linked, not copied, so the temporary content directory pairs the generated
        // scene with the real pictures.
        fs::create_directory_symlink(fs::path(TRICKLET_CONTENT_DIR) / "art",
                                     content.path() / "art");
        BenchGame::Options o;
        o.content = content.path();
        o.dataDir = content.path() / "data";
        player = std::make_unique<BenchGame>(o);
        player->loadScene("Busy");
        // Runs before a benchmark sets its SdlRenderer, which keeps the scene's first-frame work
        // out of the timed loops.
        player->frames(1);
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
    }
    ~BusyScreen() {
        // BusyFrameWarm leaves its local renderer set, and that one is gone by now; the pointer is
        // cleared before player is destroyed. The SDL renderer then goes before the surface it
        // draws into.
        player->engine().system<RenderSystem>().setRenderer(nullptr);
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
};

void BusyFrameCold(benchmark::State& state) {
    BusyScreen screen;
    for (auto _ : state) {
        // Creating, opening and destroying the renderer all fall inside the timed loop.
        SdlRenderer renderer(screen.sdl, false);  // fresh caches: everything is rasterised
        if (Status opened = renderer.open(); !opened) {
            state.SkipWithError(opened.error().c_str());
            break;
        }
        screen.player->engine().system<RenderSystem>().setRenderer(&renderer);
        screen.player->frames(1);
        // The renderer dies at the end of this pass, so the render system must let go of it first.
        screen.player->engine().system<RenderSystem>().setRenderer(nullptr);
    }
}
BENCHMARK(BusyFrameCold)->Unit(benchmark::kMillisecond)->Iterations(10);

void BusyFrameWarm(benchmark::State& state) {
    BusyScreen screen;
    SdlRenderer renderer(screen.sdl, false);
    if (Status opened = renderer.open(); !opened) {
        state.SkipWithError(opened.error().c_str());
        return;
    }
    screen.player->engine().system<RenderSystem>().setRenderer(&renderer);
    // These untimed frames fill the caches before the count below is taken.
    screen.player->frames(1);
    screen.player->frames(1);
    const int before = renderer.sprites().rasterisations();
    for (auto _ : state) screen.player->frames(1);
    // TRICKLET_BENCH_FRAME=FILE.png keeps the warm frame, to check a faster renderer draws the same
    // pixels.
    if (const char* file = std::getenv("TRICKLET_BENCH_FRAME"); file && *file)
        IMG_SavePNG(screen.surface, file);
    state.counters["rasters"] = static_cast<double>(renderer.sprites().rasterCount());
    // Above zero means that some timed frame still had to rasterise.
    state.counters["rasterisedWhileWarm"] = renderer.sprites().rasterisations() - before;
}
BENCHMARK(BusyFrameWarm)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tricklet

BENCHMARK_MAIN();
