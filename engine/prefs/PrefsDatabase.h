#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace tricklet {

using PrefValue = std::variant<int, std::string>;

// The SQLite file behind PlayerPrefs: one table of keys and typed values. Each write is
// its own committed transaction; the caller keeps the values in memory and only writes
// through.
class PrefsDatabase {
  public:
    enum class OpenResult { Ok, Broken, Failed };

    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // Opens or creates the file and reads every value into `values`. `Broken` means the
    // file exists but is not a readable store (the caller moves it aside); `Failed` that
    // no store can be made there at all. `error` says why.
    static OpenResult open(const std::filesystem::path& file, std::unique_ptr<PrefsDatabase>& out,
                           std::map<std::string, PrefValue>& values, std::string& error);

    // Reads the values of a file that cannot be opened for writing (a read-only folder),
    // so a run that cannot store still starts from what was stored.
    static bool readOnly(const std::filesystem::path& file,
                         std::map<std::string, PrefValue>& values);

    bool write(const std::string& key, const PrefValue& value, std::string& error);
    bool erase(const std::string& key, std::string& error);
    bool eraseAll(std::string& error);
    // Copies the write-ahead log into the database file and syncs both to disk.
    bool checkpoint(std::string& error);

  private:
    PrefsDatabase() = default;
    bool exec(const char* sql, std::string& error);
    std::string message() const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
};

}  // namespace tricklet
