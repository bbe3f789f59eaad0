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
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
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

    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, game.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) {
        std::perror("killtest: cannot start the game");
        std::exit(2);
    }
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);

    std::string text;
    char buf[4096];
    bool open = true;
    while (open) {
        int timeout = -1;
        if (killAfter >= 0) {
            const double left =
                killAfter - std::chrono::duration<double>(Clock::now() - start).count();
            if (left <= 0) break;
            timeout = static_cast<int>(left * 1000) + 1;
        }
        pollfd p{out[0], POLLIN, 0};
        const int ready = poll(&p, 1, timeout);
        if (ready == 0) break;  // the moment to kill
        if (ready < 0) continue;
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) open = false;  // the game has ended
        if (n > 0) text.append(buf, static_cast<size_t>(n));
        if (killAfterCommits >= 0 && commitLines(text) >= killAfterCommits) break;
    }
    if (open) {
        kill(pid, SIGKILL);
        run.killed = true;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // What the game wrote before it died is still in the pipe.
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, n);
    close(out[0]);
    if (!run.killed && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) run.killed = true;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);

    const std::string mark = "prefs: committed ";
    for (size_t pos = 0; (pos = text.find(mark, pos)) != std::string::npos;) {
        // Only whole lines count: a line cut by the kill names nothing for sure.
        const size_t end = text.find('\n', pos);
        if (end == std::string::npos) break;
        if (pos == 0 || text[pos - 1] == '\n')
            run.committed.insert(text.substr(pos + mark.size(), end - pos - mark.size()));
        pos = end;
    }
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

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Kills the game at random moments and checks that no committed flag is lost."};
    std::string game;
    std::vector<std::string> scripts;
    int kills = 20;
    uint64_t seed = 1;
    std::string work;
    app.add_option("--game", game, "The tricklet binary")->required()->check(CLI::ExistingFile);
    app.add_option("--script", scripts, "A walkthrough script (repeat for several)")
        ->required()
        ->check(CLI::ExistingFile);
    app.add_option("--kills", kills, "How many times to kill the game")->check(CLI::PositiveNumber);
    app.add_option("--seed", seed, "Seed of the kill moments");
    app.add_option("--work", work, "Folder for the stores (default: a fresh temporary one)");
    CLI11_PARSE(app, argc, argv);

    fs::path root = work;
    if (root.empty()) {
        std::string tmpl = (fs::temp_directory_path() / "tricklet-killtest-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) {
            std::perror("killtest: mkdtemp");
            return 2;
        }
        root = tmpl;
    }
    const fs::path dataDir = root / "data";

    // An uninterrupted play of each walkthrough: it must pass, and its length bounds the
    // moments to kill at.
    std::vector<double> lengths;
    std::vector<int> commits;
    for (const auto& script : scripts) {
        fs::remove_all(dataDir);
        const Run whole = play(game, script, dataDir, -1);
        if (whole.status != 0) {
            std::fprintf(stderr, "killtest: %s does not pass without kills (status %d)\n",
                         script.c_str(), whole.status);
            return 1;
        }
        if (whole.committed.empty()) {
            std::fprintf(stderr, "killtest: %s commits nothing to the store: nothing to check\n",
                         script.c_str());
            return 1;
        }
        if (const std::string problem = checkStore(dataDir, whole.committed); !problem.empty()) {
            std::fprintf(stderr, "killtest: after %s: %s\n", script.c_str(), problem.c_str());
            return 1;
        }
        lengths.push_back(whole.seconds);
        commits.push_back(static_cast<int>(whole.committed.size()));
    }

    std::mt19937_64 random(seed);
    int killed = 0, plays = 0, walkthroughs = 0, failures = 0, atWrites = 0;
    long checkedFlags = 0;
    size_t mostFlags = 0;
    for (size_t w = 0; killed < kills; ++w) {
        const size_t which = w % scripts.size();
        fs::remove_all(dataDir);
        std::set<std::string> committed;
        ++walkthroughs;
        // Restarted after each kill until a play ends by itself.
        for (;;) {
            std::uniform_real_distribution<double> moment(0.0, lengths[which] * 1.1);
            std::uniform_int_distribution<int> write(1, std::max(1, commits[which]));
            const bool last = killed >= kills;
            // Half the kills come at a random moment, half right after a write.
            const bool atWrite = !last && random() % 2 == 0;
            const Run run = play(game, scripts[which], dataDir, last ? -1 : moment(random),
                                 atWrite ? write(random) : -1);
            atWrites += atWrite && run.killed ? 1 : 0;
            ++plays;
            committed.insert(run.committed.begin(), run.committed.end());
            if (run.killed) ++killed;
            if (!run.killed && run.status >= 128) {
                std::fprintf(stderr, "killtest: %s died by itself (status %d)\n",
                             scripts[which].c_str(), run.status);
                ++failures;
            }
            const std::string problem = checkStore(dataDir, committed);
            checkedFlags += static_cast<long>(committed.size());
            mostFlags = std::max(mostFlags, committed.size());
            if (!problem.empty()) {
                std::fprintf(stderr, "killtest: after kill %d of %s: %s\n", killed,
                             scripts[which].c_str(), problem.c_str());
                ++failures;
            }
            if (!run.killed) break;
        }
    }
    if (work.empty()) fs::remove_all(root);
    std::printf(
        "killtest: %d kills (%d right after a write) over %d plays of %d walkthroughs (%zu "
        "script(s), seed %llu); %ld committed flags checked after restarts (up to %zu per "
        "store); %d problem(s)\n",
        killed, atWrites, plays, walkthroughs, scripts.size(),
        static_cast<unsigned long long>(seed), checkedFlags, mostFlags, failures);
    return failures == 0 ? 0 : 1;
}
