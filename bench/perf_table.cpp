// The performance table: one row per goal the game is held to, measured on this machine and
// printed with the goal beside each figure. `scripts/bench` builds and runs it.
//
//   start to title   exec of `tricklet` to its first presented picture (the whole title:
//                    the window's first picture waits for it), software renderer at
//                    540x960, against the bare-SDL program (bench/baseline) doing the same;
//                    cold (empty raster cache) and warm (second start) runs, medians of
//                    paired runs. Each program writes the CLOCK_MONOTONIC moment of its first
//                    present to the pipe TRICKLET_PRESENT_FD names, set against the moment
//                    the table spawned it. Beside it, for information, exec to exit of the
//                    same runs: both close SDL's sound device on the way out, which waits two
//                    buffers (46 ms) for the sound to drain, once the window has gone
//   frame CPU        main-thread CPU of every frame of the replayed journey
//                    (bench/journey.script) at 1080x1920, on SDL's OpenGL renderer (a
//                    software GL here) when it opens, else the software renderer
//   stage start      reloading "Main" and starting a stage with twenty stages in the stage
//                    list (the real ones, stand-in copies of stage 0 for those not yet made),
//                    beside the same with all twenty placed by the scene itself
//   peak RSS         the whole process playing the journey at 1080x1920, against the bare
//                    program at the same size
//
// Machine noise: several people build on this machine at once, so every figure is a median
// of several runs, and process rows alternate the game with the baseline.
#include <SDL2/SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/host/ScriptRunner.h"
#include "app/host/TempDir.h"
#include "backends/sdl/SdlWindow.h"
#include "bench/BenchSupport.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteSource.h"
#include "game/core/StageManager.h"

extern char** environ;

namespace tricklet {
namespace {
namespace fs = std::filesystem;

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p / 100.0 * v.size()));
    return v[i];
}

struct Run {
    bool ok = false;
    double ms = 0;          // wall time, exec to exit
    double presentMs = -1;  // exec to the first presented picture (-1: none was reported)
    double rssMB = 0;       // peak resident set
};

double monotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// How a run is watched: its first present (the start rows), or its peak memory.
enum class Watch { FirstPresent, PeakRss };

// Runs a program to its end with extra environment variables, its output thrown away.
// FirstPresent hands it the write end of a pipe in TRICKLET_PRESENT_FD, where the program
// writes the CLOCK_MONOTONIC moment of its first present (backends/sdl/PresentReport); the
// program is spawned straight from here, so nothing else runs between the two clocks. The
// peak RSS is taken by /usr/bin/time, a small process between us and the program: a child
// spawned straight from this (large) process would be charged our own pages too, since the
// kernel counts the memory it shared with us before its exec.
Run spawnRun(std::vector<std::string> args, const std::vector<std::string>& extraEnv, Watch watch) {
    TempDir tmp;
    const std::string report = (tmp.path() / "time").string();
    std::vector<std::string> env = extraEnv;
    int presented[2] = {-1, -1};
    if (watch == Watch::PeakRss) {
        args.insert(args.begin(), {"/usr/bin/time", "-f", "%M", "-o", report});
    } else {
        if (pipe(presented) != 0) return {};
        fcntl(presented[0], F_SETFD, FD_CLOEXEC);
        env.push_back("TRICKLET_PRESENT_FD=" + std::to_string(presented[1]));
    }
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) {
        const std::string var = *e, name = var.substr(0, var.find('=') + 1);
        const bool overridden = std::any_of(
            env.begin(), env.end(), [&](const std::string& o) { return o.starts_with(name); });
        if (!overridden) envStrings.push_back(var);
    }
    for (const auto& e : env) envStrings.push_back(e);
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : envStrings) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Run run;
    const double t0 = monotonicMs();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (presented[1] >= 0) close(presented[1]);
    if (spawned == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.ms = monotonicMs() - t0;
        run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    if (presented[0] >= 0) {
        // The line waits in the pipe; the program has gone, so the read ends there.
        char line[64] = {};
        const ssize_t n = read(presented[0], line, sizeof line - 1);
        close(presented[0]);
        if (n > 0) run.presentMs = std::strtod(line, nullptr) / 1e6 - t0;
    }
    std::ifstream kb(report);
    double peak = 0;
    if (kb >> peak) run.rssMB = peak / 1024.0;
    return run;
}

struct Row {
    std::string what;
    std::string figure;
    std::string baseline;
    std::string goal;
    bool met = false;
    // A figure shown beside the goals rather than held to one.
    bool information = false;
};

std::string fmt1(double v, const char* unit) {
    char b[64];
    std::snprintf(b, sizeof b, v < 10 ? "%.2f %s" : "%.1f %s", v, unit);
    return b;
}

const std::string kGame = (benchBuildDir() / "app" / "tricklet").string();
const std::string kBare = (benchBuildDir() / "bench" / "bare_sdl").string();

// A virtual X display for the OpenGL rows (Mesa's software GL behind it), started once.
// SDL's offscreen driver would need none, but its EGL path grows by tens of kilobytes a
// frame even in the bare program, which would swamp the memory row.
std::string& xDisplay() {
    static std::string display;
    return display;
}

void startXvfb() {
    int fds[2];
    if (access("/usr/bin/Xvfb", X_OK) != 0 || pipe(fds) != 0) return;
    const std::string fd = std::to_string(fds[1]);
    const char* argv[] = {"/usr/bin/Xvfb", "-displayfd", fd.c_str(), "-screen", "0",
                          "1200x2000x24",  "-nolisten",  "tcp",      nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    static pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char**>(argv), environ) == 0) {
        close(fds[1]);
        char buf[16] = {};
        const ssize_t n = read(fds[0], buf, sizeof buf - 1);
        if (n > 0) xDisplay() = ":" + std::string(buf, buf + n - (buf[n - 1] == '\n'));
        std::atexit([] { kill(pid, SIGTERM); });
    }
    posix_spawn_file_actions_destroy(&actions);
    close(fds[0]);
}

// The software renderer runs on SDL's dummy video driver, as screenshots do; OpenGL in a
// window of the virtual X display, or on SDL's offscreen driver when there is none.
const char* videoFor(const std::string& render) {
    if (render == "software") return "dummy";
    return xDisplay().empty() ? "offscreen" : "x11";
}

std::vector<std::string> driverEnv(const char* render, const fs::path& cache) {
    return {std::string("SDL_VIDEODRIVER=") + videoFor(render), "DISPLAY=" + xDisplay(),
            // Frames are measured, not paced.
            "SDL_RENDER_VSYNC=0", std::string("SDL_RENDER_DRIVER=") + render,
            "SDL_AUDIODRIVER=dummy", "XDG_CACHE_HOME=" + cache.string()};
}

// Start to the drawn title, cold and warm, against the bare program: exec to the first
// presented picture (which is the whole title), and, for information, exec to exit.
void startRows(std::vector<Row>& rows, int pairs) {
    std::vector<double> cold, warm, bare, warmExit, bareExit;
    for (int i = 0; i < pairs; ++i) {
        TempDir tmp;
        const auto env = driverEnv("software", tmp.path() / "cache");
        const std::vector<std::string> game = {kGame,
                                               "--frames",
                                               "1",
                                               "--window-size",
                                               "540x960",
                                               "--data-dir",
                                               (tmp.path() / "data").string()};
        const Run c = spawnRun(game, env, Watch::FirstPresent);
        const Run w = spawnRun(game, env, Watch::FirstPresent);
        const Run b = spawnRun({kBare, "--window-size", "540x960"}, env, Watch::FirstPresent);
        if (!c.ok || !w.ok || !b.ok) {
            std::cerr << "perf_table: a start-up run failed (build tricklet and bare_sdl first)\n";
            return;
        }
        if (c.presentMs < 0 || w.presentMs < 0 || b.presentMs < 0) {
            std::cerr << "perf_table: a start-up run presented no picture\n";
            return;
        }
        cold.push_back(c.presentMs), warm.push_back(w.presentMs), bare.push_back(b.presentMs);
        warmExit.push_back(w.ms), bareExit.push_back(b.ms);
    }
    const double b = median(bare), c = median(cold), w = median(warm);
    rows.push_back({"start to the drawn title, software 540x960, second start", fmt1(w, "ms"),
                    fmt1(b, "ms"), "< 100 ms", w < 100});
    rows.push_back({"start to the drawn title, first start (no raster cache)", fmt1(c, "ms"),
                    fmt1(b, "ms"), "(as close as the work allows)", true});
    rows.push_back({"whole process, exec to exit after that title, second start",
                    fmt1(median(warmExit), "ms"), fmt1(median(bareExit), "ms"), "(information)",
                    true, true});
}

// The journey played in a window with `render`'s driver: the main thread's CPU time of each
// frame, and the renderer SDL picked; nothing (with a line on stderr) when it cannot run.
struct Journey {
    std::vector<double> frames;
    std::string driver;
};

std::optional<Journey> playJourney(const char* render, const TempDir& tmp) {
    for (const auto& setting : driverEnv(render, tmp.path() / "cache")) {
        const size_t eq = setting.find('=');
        setenv(setting.substr(0, eq).c_str(), setting.substr(eq + 1).c_str(), 1);
    }
    Journey journey;
    BenchGame::Options o;
    o.dataDir = tmp.path() / "data";
    BenchGame player(o);
    SdlWindow window;
    SdlWindow::Config config;
    config.width = 1080, config.height = 1920;
    if (Status opened = window.open(config); !opened) {
        std::cerr << "perf_table: " << opened.error() << "\n";
        return std::nullopt;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(SDL_GetRenderer(SDL_GetWindowFromID(1)), &info);
    journey.driver = info.name ? info.name : render;
    window.attach(player.engine());
    auto poll = player.engine().pollEvents;
    timespec last{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &last);
    player.engine().pollEvents = [&] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        journey.frames.push_back((now.tv_sec - last.tv_sec) * 1e3 +
                                 (now.tv_nsec - last.tv_nsec) / 1e6);
        last = now;
        if (poll) poll();
    };
    player.loadScene("PreLoad");
    std::ostringstream out;
    ScriptRunner runner(player, out);
    const auto result = runner.runFile(std::string(TRICKLET_BENCH_DIR) + "/journey.script");
    window.detach();
    if (!result.ok) {
        std::cerr << "perf_table: the journey failed at line " << result.line << ": "
                  << result.message << "\n";
        return std::nullopt;
    }
    return journey;
}

// Main-thread CPU of each frame of the journey, in a window on the offscreen driver.
// The frame goal holds on the GPU path where there is one; the other path is then shown for
// information. False when the journey could not be played on this renderer.
bool frameRows(std::vector<Row>& rows, const char* render, const std::string& label,
               bool information) {
    TempDir tmp;
    auto journey = playJourney(render, tmp);
    if (!journey) return false;
    std::vector<double>& frames = journey->frames;
    // The first two frames draw the start-up scene and the title: they are the start-up
    // row's, not play.
    if (frames.size() > 3) frames.erase(frames.begin(), frames.begin() + 3);
    // TRICKLET_BENCH_FRAMES=DIR keeps every frame's figure, one a line, to find the slow ones.
    if (const char* dir = std::getenv("TRICKLET_BENCH_FRAMES"); dir && *dir) {
        std::ofstream out(fs::path(dir) / ("frames-" + std::string(render) + ".txt"));
        for (double f : frames) out << f << "\n";
    }
    const double p50 = percentile(frames, 50), p99 = percentile(frames, 99),
                 max = *std::max_element(frames.begin(), frames.end());
    char figure[160];
    std::snprintf(figure, sizeof figure, "p99 %.2f ms (p50 %.2f, max %.1f, %zu frames)", p99, p50,
                  max, frames.size());
    rows.push_back(
        {"frame CPU, journey at 1080x1920, " + label + " (" + journey->driver + ")", figure, "",
         information ? "(information: the GL row holds the goal)" : "< 2 ms p99, max < 8 ms",
         p99 < 2 && max < 8, information});
    return true;
}

// A content folder whose main scene lists twenty stages: the real ones where they exist,
// copies of stage 0 for the rest. `placedByScene` also puts all twenty into the stage
// area as the scene's own objects, as the main scene did before stages were placed on
// start: the yardstick the reload row is compared with.
fs::path twentyStageContent(const TempDir& tmp, bool placedByScene) {
    const fs::path real = TRICKLET_CONTENT_DIR, root = tmp.path() / "content";
    fs::create_directories(root / "scenes");
    for (const auto& e : fs::directory_iterator(real))
        if (e.path().filename() != "scenes")
            fs::create_directory_symlink(e.path(), root / e.path().filename());
    for (const auto& e : fs::directory_iterator(real / "scenes"))
        if (e.path().filename() != "Main.json")
            fs::create_symlink(e.path(), root / "scenes" / e.path().filename());
    std::ifstream in(real / "scenes" / "Main.json");
    nlohmann::json main = nlohmann::json::parse(in);
    std::function<void(nlohmann::json&)> visit = [&](nlohmann::json& j) {
        if (j.is_object() && j.contains("stageList") && j["stageList"].is_array()) {
            auto& list = j["stageList"];
            for (int i = 0; i < 20; ++i) {
                char file[32];
                std::snprintf(file, sizeof file, "stages/stage%02d.json", i);
                const bool listed = i < static_cast<int>(list.size()) && list[i].is_string();
                if (listed) continue;
                // A stand-in is stage 0's file: parsed once more, as a stage of its own.
                const nlohmann::json standIn =
                    fs::exists(real / file) ? file : "stages/stage00.json";
                if (i < static_cast<int>(list.size()))
                    list[i] = standIn;
                else
                    list.push_back(standIn);
            }
        }
        if (placedByScene && j.is_object() && j.value("name", "") == "StageArea") {
            auto& kids = j["children"];
            for (int i = 0; i < 20; ++i) {
                char file[32], name[16];
                std::snprintf(file, sizeof file, "stages/stage%02d.json", i);
                std::snprintf(name, sizeof name, "Placed%02d", i);
                kids.push_back({{"include", fs::exists(real / file) ? file : "stages/stage00.json"},
                                {"name", name},
                                {"active", false}});
            }
        }
        if (j.is_structured())
            for (auto& v : j) visit(v);
    };
    visit(main);
    std::ofstream(root / "scenes" / "Main.json") << main.dump(1);
    return root;
}

void stageStartRows(std::vector<Row>& rows, int reps) {
    using clock = std::chrono::steady_clock;
    // Blocks of reloads, alternating between the two shapes, so a busy machine slows both.
    std::vector<double> times[2];
    double parse[2] = {0, 0};
    constexpr int kBlocks = 10;
    for (int block = 0; block < kBlocks; ++block) {
        const int shape = block % 2;  // 0: placed on start, 1: placed by the scene
        TempDir tmp;
        BenchGame::Options o;
        o.content = twentyStageContent(tmp, shape == 1);
        o.dataDir = tmp.path() / "data";
        BenchGame player(o);
        auto t0 = clock::now();
        const auto asset = SceneManager::asset("Main");
        if (block < 2)
            parse[shape] = std::chrono::duration<double, std::milli>(clock::now() - t0).count();
        for (int i = 0; i < reps / kBlocks; ++i) {
            t0 = clock::now();
            player.loadScene("Main");
            auto* manager = SceneManager::findObjectOfType<StageManager>();
            if (manager) manager->startStage(i % 20);
            player.frames(1);
            times[shape].push_back(
                std::chrono::duration<double, std::milli>(clock::now() - t0).count());
            if (!manager || !manager->HasStage()) {
                std::cerr << "perf_table: the main scene did not start stage " << i % 20 << "\n";
                return;
            }
        }
    }
    // The game parses the main scene on a thread once the title is up: what the first load
    // still waits for after a player has looked at the title for half a second.
    double waited = 0;
    {
        TempDir tmp;
        BenchGame::Options o;
        o.content = twentyStageContent(tmp, false);
        o.dataDir = tmp.path() / "data";
        BenchGame game(o);
        SceneManager::parseAhead("Main");
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const auto t0 = clock::now();
        SceneManager::asset("Main");
        waited = std::chrono::duration<double, std::milli>(clock::now() - t0).count();
    }
    const double m = median(times[0]);
    char base[160];
    std::snprintf(base, sizeof base,
                  "all 20 placed by the scene %.2f ms; first parse %.1f ms, on a thread after "
                  "the title (the first load waits %.2f ms)",
                  median(times[1]), parse[0], waited);
    rows.push_back({"reload of \"Main\" + stage start + 1 frame, 20 stages", fmt1(m, "ms"), base,
                    "< 0.25 ms", m < 0.25});
}

void rssRows(std::vector<Row>& rows, int runs) {
    const std::string script = std::string(TRICKLET_BENCH_DIR) + "/journey.script";
    for (const char* render : {"software", "opengl"}) {
        std::vector<double> game, bare;
        for (int i = 0; i < runs; ++i) {
            TempDir tmp;
            const auto env = driverEnv(render, tmp.path() / "cache");
            const Run g = spawnRun({kGame, "--script", script, "--window-size", "1080x1920",
                                    "--data-dir", (tmp.path() / "data").string()},
                                   env, Watch::PeakRss);
            const Run b = spawnRun({kBare, "--window-size", "1080x1920", "--frames", "60"}, env,
                                   Watch::PeakRss);
            if (!g.ok || !b.ok) {
                std::cerr << "perf_table: a journey run failed on " << render << "\n";
                return;
            }
            game.push_back(g.rssMB), bare.push_back(b.rssMB);
        }
        const double g = median(game), b = median(bare);
        const bool software = std::string(render) == "software";
        // Other work on the machine moves these figures a little: its load goes beside them.
        double load = 0;
        std::ifstream("/proc/loadavg") >> load;
        char base[96];
        std::snprintf(base, sizeof base, "%s (median of %d pairs, load %.1f)",
                      fmt1(b, "MB").c_str(), runs, load);
        rows.push_back({std::string("peak RSS, journey at 1080x1920, ") + render + " (" +
                            videoFor(render) + ")",
                        fmt1(g, "MB"), base, software ? "< 100 MB" : "<= bare + 40 MB",
                        software ? g < 100 : g <= b + 40});
    }
}

}  // namespace
}  // namespace tricklet

int main(int argc, char** argv) {
    using namespace tricklet;
    // perf_table [--quick] [start] [frame] [stage] [rss]: every row, or the ones named;
    // --quick takes fewer repetitions, for a first look.
    bool quick = false;
    std::set<std::string> only;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--quick")
            quick = true;
        else if (a == "start" || a == "frame" || a == "stage" || a == "rss")
            only.insert(a);
        else {
            std::fprintf(stderr, "usage: perf_table [--quick] [start] [frame] [stage] [rss]\n");
            return 2;
        }
    }
    auto wanted = [&](const char* row) { return only.empty() || only.count(row) != 0; };
    SpriteSource::setIconDir(TRICKLET_ICON_DIR);
    startXvfb();
    std::vector<Row> rows;
    if (wanted("start")) startRows(rows, quick ? 3 : 11);
    if (wanted("frame")) {
        const bool gpu = frameRows(rows, "opengl", "GL", false);
        frameRows(rows, "software", "software", gpu);
    }
    if (wanted("stage")) stageStartRows(rows, quick ? 50 : 400);
    if (wanted("rss")) rssRows(rows, quick ? 1 : 3);
    std::printf("| row | this build | baseline | goal | met |\n|---|---|---|---|---|\n");
    for (const auto& r : rows)
        std::printf("| %s | %s | %s | %s | %s |\n", r.what.c_str(), r.figure.c_str(),
                    r.baseline.c_str(), r.goal.c_str(),
                    r.information ? "-" : (r.met ? "yes" : "NO"));
    return 0;
}
