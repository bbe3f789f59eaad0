// killtest: plays walkthrough scripts headless and kills the game with SIGKILL at random
// moments, again and again, each time checking that the store still opens and that every
// flag the game had committed before the kill is still there.
//
// The game is told (TRICKLET_TRACE_COMMITS) to write a line to stderr after each commit
// returns; a key named in such a line before the kill must survive it. Each walkthrough
// starts from a fresh store and is restarted after every kill until it plays to its end.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace tricklet;

namespace {

int commitLines(const std::string& text) {
    int n = 0;
    for (size_t pos = 0; (pos = text.find("prefs: committed ", pos)) != std::string::npos; ++pos)
        ++n;
    return n;
}

struct Run {
    bool killed = false;
    int status = 0;  // of a run that ended by itself
    std::set<std::string> committed;
    double seconds = 0;
};

// The game started on `script` with its store in `dataDir`, its stderr on `errFd`, told to
// trace its commits; exits the killtest when it cannot be started.
pid_t spawnGame(const std::string& game, const std::string& script, const fs::path& dataDir,
                int errFd) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, errFd, 2);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.emplace_back("TRICKLET_TRACE_COMMITS=1");
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string dir = dataDir.string();
    std::vector<std::string> args = {game, "--headless", "--script", script, "--data-dir", dir};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, game.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) {
        std::perror("killtest: cannot start the game");
        std::exit(2);
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Reads the game's stderr into `text` until the moment to kill (true) or its end (false).
bool readUntilKill(int fd, Clock::time_point start, double killAfter, int killAfterCommits,
                   std::string& text) {
    char buf[4096];
    for (;;) {
        int timeout = -1;
        if (killAfter >= 0) {
            const double left =
                killAfter - std::chrono::duration<double>(Clock::now() - start).count();
            if (left <= 0) return true;
            timeout = static_cast<int>(left * 1000) + 1;
        }
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, timeout);
        if (ready == 0) return true;  // the moment to kill
        if (ready < 0) continue;
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) return false;  // the game has ended
        text.append(buf, static_cast<size_t>(n));
        if (killAfterCommits >= 0 && commitLines(text) >= killAfterCommits) return true;
    }
}

// The keys of the whole "prefs: committed KEY" lines: a line cut by the kill names nothing
// for sure.
std::set<std::string> committedKeys(const std::string& text) {
    std::set<std::string> keys;
    const std::string mark = "prefs: committed ";
    for (size_t pos = 0; (pos = text.find(mark, pos)) != std::string::npos;) {
        const size_t end = text.find('\n', pos);
        if (end == std::string::npos) break;
        if (pos == 0 || text[pos - 1] == '\n')
            keys.insert(text.substr(pos + mark.size(), end - pos - mark.size()));
        pos = end;
    }
    return keys;
}

// Starts the game on `script` with its store in `dataDir`, and kills it `killAfter` seconds
// later, or as soon as it reports its `killAfterCommits`th commit (the moment the next
// write may be under way), unless it ends first (negative values never kill).
Run play(const std::string& game, const std::string& script, const fs::path& dataDir,
         double killAfter, int killAfterCommits = -1) {
    Run run;
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        std::perror("killtest: pipe");
        std::exit(2);
    }
    const auto start = Clock::now();
    const pid_t pid = spawnGame(game, script, dataDir, out[1]);
    close(out[1]);
    std::string text;
    if (readUntilKill(out[0], start, killAfter, killAfterCommits, text)) {
        kill(pid, SIGKILL);
        run.killed = true;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // What the game wrote before it died is still in the pipe.
    char buf[4096];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, n);
    close(out[0]);
    if (!run.killed && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) run.killed = true;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.committed = committedKeys(text);
    return run;
}

// Opens the store as the next start of the game would; empty when all is well.
std::string checkStore(const fs::path& dataDir, const std::set<std::string>& mustHave) {
    LogCapture quiet;
    PlayerPrefs::open(dataDir);
    std::string problem;
    const auto& report = PlayerPrefs::openReport();
    if (report.outcome != PrefsOpenOutcome::Opened)
        problem = "the store did not open cleanly: " + report.reason;
    else if (report.skippedRows > 0)
        problem = std::to_string(report.skippedRows) + " unusable row(s)";
    for (const auto& key : mustHave)
        if (problem.empty() && !PlayerPrefs::hasKey(key))
            problem = "\"" + key + "\" was committed before the kill and is gone";
    PlayerPrefs::close();
    PlayerPrefs::deleteAll();
    return problem;
}

struct Options {
    std::string game;
    std::vector<std::string> scripts;
    int kills = 20;
    uint64_t seed = 1;
    std::string work;
};

// What an uninterrupted play of each walkthrough takes: its length bounds the moments to
// kill at, its commits the writes to kill after.
struct Baseline {
    std::vector<double> lengths;
    std::vector<int> commits;
};

// Plays each walkthrough once without kills; each must pass and commit something.
std::optional<Baseline> measure(const Options& o, const fs::path& dataDir) {
    Baseline base;
    for (const auto& script : o.scripts) {
        fs::remove_all(dataDir);
        const Run whole = play(o.game, script, dataDir, -1);
        if (whole.status != 0) {
            std::fprintf(stderr, "killtest: %s does not pass without kills (status %d)\n",
                         script.c_str(), whole.status);
            return std::nullopt;
        }
        if (whole.committed.empty()) {
            std::fprintf(stderr, "killtest: %s commits nothing to the store: nothing to check\n",
                         script.c_str());
            return std::nullopt;
        }
        if (const std::string problem = checkStore(dataDir, whole.committed); !problem.empty()) {
            std::fprintf(stderr, "killtest: after %s: %s\n", script.c_str(), problem.c_str());
            return std::nullopt;
        }
        base.lengths.push_back(whole.seconds);
        base.commits.push_back(static_cast<int>(whole.committed.size()));
    }
    return base;
}

struct Tally {
    int killed = 0, plays = 0, walkthroughs = 0, failures = 0, atWrites = 0;
    long checkedFlags = 0;
    size_t mostFlags = 0;
};

// One walkthrough from a fresh store, restarted after each kill until a play ends by itself.
void killWalkthrough(const Options& o, size_t which, const Baseline& base, const fs::path& dataDir,
                     std::mt19937_64& random, Tally& t) {
    fs::remove_all(dataDir);
    std::set<std::string> committed;
    ++t.walkthroughs;
    for (;;) {
        std::uniform_real_distribution<double> moment(0.0, base.lengths[which] * 1.1);
        std::uniform_int_distribution<int> write(1, std::max(1, base.commits[which]));
        const bool last = t.killed >= o.kills;
        // Half the kills come at a random moment, half right after a write.
        const bool atWrite = !last && random() % 2 == 0;
        const Run run = play(o.game, o.scripts[which], dataDir, last ? -1 : moment(random),
                             atWrite ? write(random) : -1);
        t.atWrites += atWrite && run.killed ? 1 : 0;
        ++t.plays;
        committed.insert(run.committed.begin(), run.committed.end());
        if (run.killed) ++t.killed;
        if (!run.killed && run.status >= 128) {
            std::fprintf(stderr, "killtest: %s died by itself (status %d)\n",
                         o.scripts[which].c_str(), run.status);
            ++t.failures;
        }
        const std::string problem = checkStore(dataDir, committed);
        t.checkedFlags += static_cast<long>(committed.size());
        t.mostFlags = std::max(t.mostFlags, committed.size());
        if (!problem.empty()) {
            std::fprintf(stderr, "killtest: after kill %d of %s: %s\n", t.killed,
                         o.scripts[which].c_str(), problem.c_str());
            ++t.failures;
        }
        if (!run.killed) return;
    }
}

// The folder for the stores: --work, or a fresh temporary one (empty when none can be made).
fs::path workFolder(const std::string& work) {
    if (!work.empty()) return work;
    std::string tmpl = (fs::temp_directory_path() / "tricklet-killtest-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        std::perror("killtest: mkdtemp");
        return {};
    }
    return tmpl;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Kills the game at random moments and checks that no committed flag is lost."};
    Options o;
    app.add_option("--game", o.game, "The tricklet binary")->required()->check(CLI::ExistingFile);
    app.add_option("--script", o.scripts, "A walkthrough script (repeat for several)")
        ->required()
        ->check(CLI::ExistingFile);
    app.add_option("--kills", o.kills, "How many times to kill the game")
        ->check(CLI::PositiveNumber);
    app.add_option("--seed", o.seed, "Seed of the kill moments");
    app.add_option("--work", o.work, "Folder for the stores (default: a fresh temporary one)");
    CLI11_PARSE(app, argc, argv);

    const fs::path root = workFolder(o.work);
    if (root.empty()) return 2;
    const fs::path dataDir = root / "data";
    const auto base = measure(o, dataDir);
    if (!base) return 1;
    std::mt19937_64 random(o.seed);
    Tally t;
    for (size_t w = 0; t.killed < o.kills; ++w)
        killWalkthrough(o, w % o.scripts.size(), *base, dataDir, random, t);
    if (o.work.empty()) fs::remove_all(root);
    std::printf(
        "killtest: %d kills (%d right after a write) over %d plays of %d walkthroughs (%zu "
        "script(s), seed %llu); %ld committed flags checked after restarts (up to %zu per "
        "store); %d problem(s)\n",
        t.killed, t.atWrites, t.plays, t.walkthroughs, o.scripts.size(),
        static_cast<unsigned long long>(o.seed), t.checkedFlags, t.mostFlags, t.failures);
    return t.failures == 0 ? 0 : 1;
}
