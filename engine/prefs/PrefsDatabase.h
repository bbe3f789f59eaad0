#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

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
    // `Broken`: SQLite says the file is damaged, is not a database, or holds a table of
    // another shape under our name; the caller moves it aside. `Failed`: the file may be
    // fine but cannot be opened for writing (permissions, a lock, a full disk); it must be
    // kept. `error` says why.
    enum class OpenResult { Ok, Broken, Failed };

    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    static OpenResult open(const std::filesystem::path& file, std::unique_ptr<PrefsDatabase>& out,
                           PrefRows& rows, std::string& error);

    // Reads the values of a file that cannot be opened for writing (a read-only folder or
    // file), so a run that cannot store still starts from what was stored.
    [[nodiscard]] static bool readOnly(const std::filesystem::path& file, PrefRows& rows,
                                       std::string& error);

    // Commits the changes (after removing every row, when `eraseAll`) in one transaction:
    // all of them are stored or none.
    [[nodiscard]] bool commit(bool eraseAll, const PrefChanges& changes, std::string& error);
    // Copies the write-ahead log into the database file and syncs both to disk. A reader
    // or writer of another process in the way is not an error: the log is already durable
    // and the copy is retried next time.
    [[nodiscard]] bool checkpoint(std::string& error);
    // How long a write waits for another process's lock; during play it never waits.
    void setBusyTimeout(int milliseconds);

  private:
    PrefsDatabase() = default;
    [[nodiscard]] bool exec(const char* sql, std::string& error);
    std::string message() const;
    // Open's steps once the file is open; `fault` sets `error` to `why` and tells from
    // SQLite's last error whether the file is broken or merely cannot be used now.
    OpenResult prepare(PrefRows& read, std::string& error);
    OpenResult quickCheck(std::string& error);
    OpenResult fault(const std::string& why, std::string& error) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
};

}  // namespace tricklet
