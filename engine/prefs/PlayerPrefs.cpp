#include "engine/prefs/PlayerPrefs.h"

#include <fmt/format.h>
#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PrefsDatabase.h"

namespace fs = std::filesystem;

namespace tricklet {

namespace {

struct Store {
    std::map<std::string, PrefValue> values;
    // Writes not yet committed: those of an open Batch, and those a lock or a full disk
    // turned away, until the next attempt succeeds.
    PrefChanges pending;
    bool pendingEraseAll = false;
    int batchDepth = 0;
    std::unique_ptr<PrefsDatabase> db;
    fs::path file;
    bool writeFailureLogged = false;
    PrefsOpenReport report;
    std::function<void()> onCommitted;
};

Store& store() {
    return Runtime::current().state<Store>();
}

// The name a broken file is moved to: the time it was found, so a second breakage later
// does not overwrite the first one's evidence.
fs::path brokenName(const fs::path& file) {
    // The wall clock only names the file; nothing of the game's behaviour depends on it.
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    fs::path target = file;
    target += std::string(".broken-") + stamp;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec); ++n) {
        target = file;
        target += fmt::format(".broken-{}-{}", stamp, n);
    }
    return target;
}

bool moveAside(const fs::path& file, fs::path& movedTo) {
    std::error_code ec;
    movedTo = brokenName(file);
    fs::rename(file, movedTo, ec);
    if (ec) return false;
    // The log and index of a broken file belong to it, not to the fresh one.
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path side = file;
        side += suffix;
        if (fs::exists(side, ec)) {
            fs::path sideTarget = movedTo;
            sideTarget += suffix;
            fs::rename(side, sideTarget, ec);
        }
    }
    return true;
}

void logWriteFailureOnce(const std::string& what, const std::string& error) {
    Store& s = store();
    if (s.writeFailureLogged) return;
    s.writeFailureLogged = true;
    Debug::logError(
        fmt::format("PlayerPrefs: could not {} {} ({}); the values are kept in memory "
                    "and stored as soon as the file takes them",
                    what, s.file.string(), error));
}

// With TRICKLET_TRACE_COMMITS set, each committed key is written to stderr once its
// transaction has returned, straight to the descriptor: the kill test reads these lines to
// know what a SIGKILL must not take away.
void traceCommitted(const PrefChanges& changes) {
    static const bool trace = std::getenv("TRICKLET_TRACE_COMMITS") != nullptr;
    if (!trace) return;
    std::string lines;
    for (const auto& [key, value] : changes)
        lines += fmt::format("prefs: {} {}\n", value ? "committed" : "removed", key);
    for (size_t done = 0; done < lines.size();) {
        const ssize_t n = ::write(2, lines.data() + done, lines.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
}

// Commits everything pending in one transaction. A failure keeps it all pending, so the
// next attempt stores the same whole set.
bool flush() {
    Store& s = store();
    if (!s.db) {
        s.pending.clear();
        s.pendingEraseAll = false;
        return true;
    }
    if (s.pending.empty() && !s.pendingEraseAll) return true;
    if (Status committed = s.db->commit(s.pendingEraseAll, s.pending); !committed) {
        logWriteFailureOnce(fmt::format("store {} change(s) in", s.pending.size()),
                            committed.error());
        return false;
    }
    traceCommitted(s.pending);
    s.pending.clear();
    s.pendingEraseAll = false;
    if (s.onCommitted) s.onCommitted();
    return true;
}

void change(const std::string& key, std::optional<PrefValue> value) {
    Store& s = store();
    if (!s.db) return;
    s.pending[key] = std::move(value);
    if (s.batchDepth == 0) flush();
}

// Nothing can be written: the values live in memory for this run (after reading what the
// file holds, when it can be read).
bool playWithoutFile(const std::string& error) {
    Store& s = store();
    s.db.reset();
    s.values.clear();
    std::error_code ec;
    const bool readable = !s.file.empty() && fs::is_regular_file(s.file, ec) && [&s] {
        Result<PrefRows> rows = PrefsDatabase::readOnly(s.file);
        if (!rows) return false;
        s.values = std::move(rows.value().values);
        s.report.skippedRows = rows.value().skipped;
        return true;
    }();
    s.report.outcome = readable ? PrefsOpenOutcome::ReadOnly : PrefsOpenOutcome::MemoryOnly;
    s.report.reason = error;
    if (s.file.empty())
        Debug::logError(
            fmt::format("PlayerPrefs: {}; preferences are kept in memory for this run", error));
    else
        Debug::logError(fmt::format("PlayerPrefs: cannot store preferences in {} ({}); {}",
                                    s.file.string(), error,
                                    readable ? "what it holds is read and this run's values are "
                                               "kept in memory"
                                             : "values are kept in memory for this run"));
    s.writeFailureLogged = true;
    return false;
}

// The file is broken (`why`): it is moved aside and play starts with a fresh one.
bool startAfresh(const std::string& why) {
    Store& s = store();
    s.db.reset();
    fs::path movedTo;
    if (!moveAside(s.file, movedTo)) return playWithoutFile(why + "; it could not be moved aside");
    Debug::logError(fmt::format(
        "PlayerPrefs: {} could not be read ({}); it was moved to {} and play starts afresh",
        s.file.string(), why, movedTo.filename().string()));
    s.writeFailureLogged = true;  // that one line says it all
    auto fresh = PrefsDatabase::open(s.file);
    if (!fresh) {
        playWithoutFile(fresh.error().why);
        s.report.movedTo = movedTo;
        return false;
    }
    s.db = std::move(fresh.value().db);
    s.writeFailureLogged = false;
    s.report.outcome = PrefsOpenOutcome::MovedAside;
    s.report.movedTo = movedTo;
    s.report.reason = why;
    return true;
}

}  // namespace

bool PlayerPrefs::open(const fs::path& dir) {
    close();
    Store& s = store();
    s.values.clear();
    s.pending.clear();
    s.pendingEraseAll = false;
    s.writeFailureLogged = false;
    s.report = PrefsOpenReport{};
    if (dir.empty()) {
        s.file.clear();
        return playWithoutFile("there is no home folder to store progress in");
    }
    s.file = dir / kFileName;

    std::error_code ec;
    fs::create_directories(dir, ec);
    // Whatever stands in the file's place (a folder, a device) is not ours to move.
    if (fs::exists(s.file, ec) && !fs::is_regular_file(s.file, ec))
        return playWithoutFile("it is not a file; it is left as it is");

    auto opened = PrefsDatabase::open(s.file);
    if (!opened && opened.error().broken) return startAfresh(opened.error().why);
    if (!opened) return playWithoutFile(opened.error().why);

    s.db = std::move(opened.value().db);
    PrefRows rows = std::move(opened.value().rows);
    s.values = std::move(rows.values);
    s.report.outcome = PrefsOpenOutcome::Opened;
    s.report.skippedRows = rows.skipped;
    if (rows.skipped > 0)
        Debug::logError(
            fmt::format("PlayerPrefs: {} row(s) of {} hold no usable key or value and were skipped",
                        rows.skipped, s.file.string()));
    return true;
}

const PrefsOpenReport& PlayerPrefs::openReport() {
    return store().report;
}

void PlayerPrefs::close() {
    Store& s = store();
    if (!s.db) return;
    // Quitting may wait a moment for another process's lock; a frame never does.
    s.db->setBusyTimeout(500);
    save();
    s.db.reset();
    s.pending.clear();
    s.pendingEraseAll = false;
}

bool PlayerPrefs::isOpen() {
    return static_cast<bool>(store().db);
}

fs::path PlayerPrefs::filePath() {
    return store().db ? store().file : fs::path();
}

fs::path PlayerPrefs::defaultDataDir() {
    auto absolute = [](const char* p) { return p && *p && fs::path(p).is_absolute(); };
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); absolute(xdg))
        return fs::path(xdg) / "tricklet";
    fs::path home;
    if (const char* env = std::getenv("HOME"); absolute(env)) {
        home = env;
    } else {
        // No usable $HOME: the user database knows the home folder.
        long size = sysconf(_SC_GETPW_R_SIZE_MAX);
        std::string buffer(static_cast<size_t>(size > 0 ? size : 16384), '\0');
        passwd entry{};
        passwd* found = nullptr;
        if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
            absolute(found->pw_dir))
            home = found->pw_dir;
    }
    if (home.empty()) return {};
    return home / ".local" / "share" / "tricklet";
}

int PlayerPrefs::getInt(const std::string& key, int defaultValue) {
    const auto& v = store().values;
    auto it = v.find(key);
    if (it == v.end()) return defaultValue;
    const int* i = std::get_if<int>(&it->second);
    return i ? *i : defaultValue;
}

std::string PlayerPrefs::getString(const std::string& key, const std::string& defaultValue) {
    const auto& v = store().values;
    auto it = v.find(key);
    if (it == v.end()) return defaultValue;
    const std::string* str = std::get_if<std::string>(&it->second);
    return str ? *str : defaultValue;
}

void PlayerPrefs::setInt(const std::string& key, int value) {
    store().values[key] = value;
    change(key, value);
}

void PlayerPrefs::setString(const std::string& key, const std::string& value) {
    store().values[key] = value;
    change(key, value);
}

bool PlayerPrefs::hasKey(const std::string& key) {
    return store().values.count(key) != 0;
}

void PlayerPrefs::deleteKey(const std::string& key) {
    if (store().values.erase(key) == 0) return;
    change(key, std::nullopt);
}

void PlayerPrefs::save() {
    Store& s = store();
    if (!s.db || !flush()) return;
    if (Status saved = s.db->checkpoint(); !saved)
        logWriteFailureOnce("save", saved.error());
    else if (s.onCommitted)
        s.onCommitted();
}

void PlayerPrefs::setCommitListener(std::function<void()> listener) {
    store().onCommitted = std::move(listener);
}

bool PlayerPrefs::hasPendingWrites() {
    return !store().pending.empty() || store().pendingEraseAll;
}

void PlayerPrefs::deleteAll() {
    Store& s = store();
    s.values.clear();
    if (!s.db) return;
    s.pending.clear();
    s.pendingEraseAll = true;
    if (s.batchDepth == 0) flush();
}

PlayerPrefs::Batch::Batch() {
    ++store().batchDepth;
}

PlayerPrefs::Batch::~Batch() {
    if (--store().batchDepth == 0) flush();
}

}  // namespace tricklet
