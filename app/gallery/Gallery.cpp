/*
 * Draws the gallery by starting this same program many times and then joining the pictures into
 * one contact sheet per group. Walkthrough folders become groups, groups and languages become a
 * list of jobs, and a polling loop keeps a limited number of child processes going until the list
 * is done. A job has its own log and data folder, both named after it, so job names must not
 * clash. A failed run does not stop the others, and the sheets are made from whatever was drawn.
 */
#include "app/gallery/Gallery.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <iostream>
#include <map>
#include <thread>

#include "app/gallery/ContactSheet.h"
#include "app/host/ScriptRunner.h"
#include "app/host/TempDir.h"

// POSIX leaves this declaration to the program; it lets the runs inherit the environment.
extern char** environ;

namespace fs = std::filesystem;

namespace tricklet::gallery {
namespace {

// One run of the program that draws some of the pictures.
struct Job {
    std::string name;  // also its log's file name
    // The full argv, with the program's path first.
    std::vector<std::string> args;
    fs::path picture;  // the screen a walkthrough ends on, if it is one
    pid_t pid = -1;
};

// The walkthroughs of one group, and where they start.
struct Group {
    std::string name;
    int stage = -1;     // stage<N> folders start on stage N
    std::string scene;  // other folders: the scene their first script names, if any
    std::vector<fs::path> scripts;
};

bool wanted(const Options& o, const std::string& group) {
    return o.only.empty() || std::find(o.only.begin(), o.only.end(), group) != o.only.end();
}

std::vector<Group> findGroups(const Options& o) {
    // Directory order is unspecified; the map fixes the order of the groups by name (as text, so
    // stage10 comes before stage2).
    std::map<std::string, Group> groups;
    std::error_code ec;
    // Without walkthroughs there are no groups, but planJobs still plans the main rooms run for
    // each language.
    if (!fs::is_directory(o.walkthroughs, ec)) return {};
    for (const auto& folder : fs::directory_iterator(o.walkthroughs, ec)) {
        if (!folder.is_directory()) continue;
        Group g;
        g.name = folder.path().filename().string();
        if (!wanted(o, g.name)) continue;
        for (const auto& file : fs::directory_iterator(folder.path()))
            if (file.path().extension() == ".script") g.scripts.push_back(file.path());
        // Sorted before use, because the first script decides the group's scene below.
        std::sort(g.scripts.begin(), g.scripts.end());
        if (g.scripts.empty()) continue;
        // "stage3" gives 3; a name such as "locker" gives -1 and is looked up by its first script
        // instead. If that script does not open with a `scene` line, the group gets no rooms run,
        // though its scripts are still played.
        g.stage = numberAfter("stage", g.name);
        if (g.stage < 0) {
            const auto words = ScriptRunner::firstLine(g.scripts.front().string());
            if (words.size() >= 2 && words[0] == "scene") g.scene = words[1];
        }
        // std::move is only a cast here, so the key is read from g.name before the assignment
        // empties `g`.
        groups[g.name] = std::move(g);
    }
    std::vector<Group> list;
    for (auto& [name, g] : groups) list.push_back(std::move(g));
    return list;
}

// What every run is told, whatever it draws.
std::vector<std::string> commonArgs(const Options& o, const std::string& lang,
                                    const fs::path& dataDir) {
    std::vector<std::string> a{o.program.string(), "--lang",     lang,
                               "--window-size",    o.windowSize, "--data-dir",
                               dataDir.string()};
    // Left out when empty, as --content accepts nothing but an existing folder; the run then finds
    // its own.
    if (!o.content.empty()) a.insert(a.end(), {"--content", o.content.string()});
    if (!o.cacheDir.empty()) a.insert(a.end(), {"--cache-dir", o.cacheDir.string()});
    return a;
}

// For one language, a stage3 folder with 2 scripts and a locker folder with a scene and 3 scripts
// make 1 + 2 + (1 + 3) = 7 jobs; two languages make 14.
std::vector<Job> planJobs(const Options& o, const std::vector<Group>& groups,
                          const fs::path& runs) {
    std::vector<Job> jobs;
    for (const auto& lang : o.languages) {
        // Every built stage of the main scene in one run per language: rooms need no
        // fresh store, and the run skips the stages that are not built yet.
        {
            Job j;
            j.name = "rooms-main-" + lang;
            j.args = commonArgs(o, lang, runs / j.name);
            j.args.insert(j.args.end(), {"--stage", "0", "--gallery-rooms", o.outDir.string()});
            // This run covers many stages, so it has to be told the filter; the groups below were
            // already filtered by findGroups.
            for (const auto& g : o.only) j.args.insert(j.args.end(), {"--gallery-only", g});
            jobs.push_back(std::move(j));
        }
        for (const auto& g : groups) {
            if (!g.scene.empty()) {
                Job j;
                j.name = "rooms-" + g.name + "-" + lang;
                j.args = commonArgs(o, lang, runs / j.name);
                j.args.insert(j.args.end(), {"--scene", g.scene, "--gallery-rooms",
                                             o.outDir.string(), "--gallery-group", g.name});
                jobs.push_back(std::move(j));
            }
            for (const auto& script : g.scripts) {
                const std::string ending = script.stem().string();
                Job j;
                j.name = g.name + "-" + ending + "-" + lang;
                j.args = commonArgs(o, lang, runs / j.name);
                // Other groups pass no start, so a script that opens with a `scene` line begins
                // there.
                if (g.stage >= 0) j.args.insert(j.args.end(), {"--stage", std::to_string(g.stage)});
                const fs::path pictures = o.outDir / g.name / lang;
                // One run leaves two pictures: for win.script, win-panel.png is the screen after
                // the script and win.png the ending's last frame. Rooms runs leave `picture`
                // empty, which is how markFailed tells them apart.
                j.picture = pictures / (ending + "-panel.png");
                j.args.insert(j.args.end(),
                              {"--script", script.string(), "--screenshot", j.picture.string(),
                               "--gallery-ending", (pictures / (ending + ".png")).string()});
                jobs.push_back(std::move(j));
            }
        }
    }
    return jobs;
}

bool start(Job& job, const fs::path& logDir, std::ostream& err) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = (logDir / (job.name + ".log")).string();
    // The child carries these actions out in the order they were added. stdout has to be the log
    // file before it is duplicated, or stderr would go to this program's own stdout.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    // With an empty stdin a run cannot sit waiting for the terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The pointers reach into job.args, which must stay unchanged until posix_spawn returns.
    std::vector<char*> argv;
    for (auto& a : job.args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The error comes back as the return value and not in errno, hence strerror(rc). PATH is not
    // searched, so args[0] must be a path.
    const int rc = posix_spawn(&job.pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        err << "gallery: cannot run " << job.args[0] << ": " << std::strerror(rc) << "\n";
        job.pid = -1;
        return false;
    }
    return true;
}

// A walkthrough that failed still drew where it stopped, which is worth seeing, but not
// as if it were its ending.
void markFailed(const Job& job) {
    if (job.picture.empty()) return;
    std::error_code ec;
    std::string name = job.picture.stem().string();
    // Undoes the naming in planJobs: "win-panel" becomes "win". The suffix has to be the same in
    // both places.
    name = name.substr(0, name.size() - std::string("-panel").size());
    // win-panel.png becomes win-FAILED.png, which then gets a column of its own in the sheet, and
    // win.png goes. Errors are ignored because a run that died early may have written neither.
    fs::rename(job.picture, job.picture.parent_path() / (name + "-FAILED.png"), ec);
    fs::remove(job.picture.parent_path() / (name + ".png"), ec);
}

// Runs the jobs, at most `parallel` at once; the names of those that failed.
std::vector<std::string> runAll(std::vector<Job>& jobs, int parallel, const fs::path& logDir,
                                std::ostream& err) {
    std::vector<std::string> failed;
    // Points into `jobs`, which therefore must not grow or be reordered while runs are going.
    std::vector<Job*> running;
    size_t next = 0;
    while (next < jobs.size() || !running.empty()) {
        // `parallel` must be at least 1; with 0 nothing would start and the outer loop would not
        // end.
        while (next < jobs.size() && static_cast<int>(running.size()) < parallel) {
            Job& j = jobs[next++];
            if (start(j, logDir, err))
                running.push_back(&j);
            else
                failed.push_back(j.name);
        }
        bool reaped = false;
        for (auto it = running.begin(); it != running.end();) {
            int status = 0;
            // WNOHANG returns 0 for a run still going, so one slow run does not hold up the
            // others. Waiting for the exact pid leaves other child processes alone.
            if (waitpid((*it)->pid, &status, WNOHANG) == (*it)->pid) {
                // A run ended by a signal has no exit status and counts as failed too.
                if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                    failed.push_back((*it)->name);
                    markFailed(**it);
                }
                it = running.erase(it);
                reaped = true;
            } else {
                ++it;
            }
        }
        // Sleeps when no run has ended in this pass; otherwise it loops at once to fill the free
        // place.
        if (!reaped) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return failed;
}

}  // namespace

int run(const Options& o, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    // Needed before the first run, since opening a log file does not create its folder.
    fs::create_directories(o.outDir / "logs", ec);
    if (ec) {
        err << "gallery: cannot make " << (o.outDir / "logs").string() << ": " << ec.message()
            << "\n";
        return 2;
    }
    const auto groups = findGroups(o);
    // Has to stay in scope until runAll returns, because the runs' data folders lie below its
    // path.
    TempDir runs;  // each run's own fresh store
    auto jobs = planJobs(o, groups, runs.path());
    // The runs write pictures, not folders.
    for (const auto& g : groups)
        for (const auto& lang : o.languages) fs::create_directories(o.outDir / g.name / lang, ec);
    // Flushed so that the line appears before the long wait.
    out << "gallery: " << jobs.size() << " runs, " << o.jobs << " at a time\n" << std::flush;
    const auto failed = runAll(jobs, std::max(1, o.jobs), o.outDir / "logs", err);

    // The folders are read back from disk, as the main rooms run can draw stages that have no
    // walkthrough folder. Folders left by an earlier gallery in the same place are included.
    std::vector<fs::path> drawn;
    for (const auto& entry : fs::directory_iterator(o.outDir, ec))
        if (entry.is_directory()) drawn.push_back(entry.path());
    std::sort(drawn.begin(), drawn.end());
    for (const auto& dir : drawn) {
        const std::string group = dir.filename().string();
        if (group == "logs" || !wanted(o, group)) continue;
        // Fresh for each folder, or one group's problem would be reported for the next.
        std::string problem;
        const auto sheet = writeContactSheet(dir, group, o.languages, problem);
        if (!problem.empty())
            err << "gallery: " << group << ": " << problem << "\n";
        else
            out << "gallery: " << group << ": " << sheet.pictures << " pictures, "
                << (dir / "sheet.png").string() << "\n";
    }
    for (const auto& name : failed)
        err << "gallery: " << name << " failed; see "
            << (o.outDir / "logs" / (name + ".log")).string() << "\n";
    // The status follows the runs: 1 if at least one failed, while trouble with a sheet is only
    // printed.
    return failed.empty() ? 0 : 1;
}

}  // namespace tricklet::gallery
