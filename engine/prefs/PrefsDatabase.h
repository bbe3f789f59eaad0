#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/Result.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tricklet {

using PrefValue = std::variant<int, std::string>;
// Writes waiting to be committed: a value to store, or nothing for a key to remove.
using PrefChanges = std::map<std::string, std::optional<PrefValue>>;

// What a store file held: its usable values, and how many rows had to be skipped (a NULL
// key, a value of neither type, a number out of range).
struct PrefRows {
    std::map<std::string, PrefValue> values;
    int skipped = 0;
};

// The SQLite file behind PlayerPrefs: one table of keys and typed values. The caller keeps
// the values in memory and commits its changes through.
class PrefsDatabase {
  public:
    // Why a file could not be opened. `broken`: SQLite says the file is damaged, is not a
    // database, or holds a table of another shape under our name; the caller moves it
    // aside. Otherwise the file may be fine but cannot be opened for writing (permissions,
    // a lock, a full disk); it must be kept.
    struct OpenFailure {
        bool broken = false;
        std::string why;
    };
    // An open store and the rows it held.
    struct Opened {
        std::unique_ptr<PrefsDatabase> db;
        PrefRows rows;
    };
    template <class T>
    using OpenResult = Result<T, OpenFailure>;

    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    static OpenResult<Opened> open(const std::filesystem::path& file);

    // Reads the values of a file that cannot be opened for writing (a read-only folder or
    // file), so a run that cannot store still starts from what was stored.
    static Result<PrefRows> readOnly(const std::filesystem::path& file);

    // Commits the changes (after removing every row, when `eraseAll`) in one transaction:
    // all of them are stored or none.
    Status commit(bool eraseAll, const PrefChanges& changes);
    // Copies the write-ahead log into the database file and syncs both to disk. A reader
    // or writer of another process in the way is not an error: the log is already durable
    // and the copy is retried next time.
    Status checkpoint();
    // How long a write waits for another process's lock; during play it never waits.
    void setBusyTimeout(int milliseconds);

  private:
    PrefsDatabase() = default;
    Status exec(const char* sql);
    std::string message() const;
    // Open's steps once the file is open; `fault` fails with `why`, telling from SQLite's
    // last error whether the file is broken or merely cannot be used now.
    OpenResult<PrefRows> prepare();
    OpenResult<void> quickCheck();
    Failure<OpenFailure> fault(std::string why) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
};

}  // namespace tricklet
