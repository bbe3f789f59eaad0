#include "engine/prefs/PlayerPrefs.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/prefs/PrefsDatabase.h"

namespace fs = std::filesystem;

namespace tricklet {

namespace {

struct Store {
    std::map<std::string, PrefValue> values;
    std::unique_ptr<PrefsDatabase> db;
    fs::path file;
    bool writeFailureLogged = false;
};

Store& store() {
    static Store s;
    return s;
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

void writeThrough(const std::string& key, const PrefValue* value) {
    Store& s = store();
    if (!s.db) return;
    std::string error;
    const bool ok = value ? s.db->write(key, *value, error) : s.db->erase(key, error);
    if (ok || s.writeFailureLogged) return;
    s.writeFailureLogged = true;
    Debug::logError(fmt::format(
        "PlayerPrefs: could not store \"{}\" in {} ({}); values are kept in memory for this run",
        key, s.file.string(), error));
}

}  // namespace

bool PlayerPrefs::open(const fs::path& dir) {
    close();
    Store& s = store();
    s.values.clear();
    s.writeFailureLogged = false;
    s.file = dir / kFileName;

    std::error_code ec;
    fs::create_directories(dir, ec);
    std::string error;
    auto result = PrefsDatabase::open(s.file, s.db, s.values, error);
    if (result == PrefsDatabase::OpenResult::Broken) {
        s.db.reset();
        fs::path movedTo;
        if (moveAside(s.file, movedTo)) {
            Debug::logError(fmt::format(
                "PlayerPrefs: {} could not be read ({}); it was moved to {} and play starts afresh",
                s.file.string(), error, movedTo.filename().string()));
            s.values.clear();
            result = PrefsDatabase::open(s.file, s.db, s.values, error);
        } else {
            result = PrefsDatabase::OpenResult::Failed;
        }
    }
    if (result != PrefsDatabase::OpenResult::Ok) {
        s.db.reset();
        s.values.clear();
        // A folder we may not write to still lets us start from what it holds.
        if (fs::exists(s.file, ec)) PrefsDatabase::readOnly(s.file, s.values);
        Debug::logError(
            fmt::format("PlayerPrefs: cannot store preferences in {} ({}); values are kept in "
                        "memory for this run",
                        s.file.string(), error));
        s.writeFailureLogged = true;
        return false;
    }
    return true;
}

void PlayerPrefs::close() {
    Store& s = store();
    if (!s.db) return;
    save();
    s.db.reset();
}

bool PlayerPrefs::isOpen() {
    return static_cast<bool>(store().db);
}

fs::path PlayerPrefs::filePath() {
    return store().db ? store().file : fs::path();
}

fs::path PlayerPrefs::defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "tricklet";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "tricklet";
    return fs::path(".tricklet");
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
    auto& slot = store().values[key];
    slot = value;
    writeThrough(key, &slot);
}

void PlayerPrefs::setString(const std::string& key, const std::string& value) {
    auto& slot = store().values[key];
    slot = value;
    writeThrough(key, &slot);
}

bool PlayerPrefs::hasKey(const std::string& key) {
    return store().values.count(key) != 0;
}

void PlayerPrefs::deleteKey(const std::string& key) {
    if (store().values.erase(key) == 0) return;
    writeThrough(key, nullptr);
}

void PlayerPrefs::save() {
    Store& s = store();
    if (!s.db) return;
    std::string error;
    if (!s.db->checkpoint(error) && !s.writeFailureLogged) {
        s.writeFailureLogged = true;
        Debug::logError(fmt::format("PlayerPrefs: could not save {} ({})", s.file.string(), error));
    }
}

void PlayerPrefs::deleteAll() {
    Store& s = store();
    s.values.clear();
    if (!s.db) return;
    std::string error;
    if (!s.db->eraseAll(error) && !s.writeFailureLogged) {
        s.writeFailureLogged = true;
        Debug::logError(
            fmt::format("PlayerPrefs: could not clear {} ({})", s.file.string(), error));
    }
}

}  // namespace tricklet
