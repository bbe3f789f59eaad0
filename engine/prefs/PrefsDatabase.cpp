#include "engine/prefs/PrefsDatabase.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>

namespace tricklet {

namespace {

// Only SQLite's own verdict on the bytes makes a file broken. A file we may not open, a
// lock or a full disk says nothing about the progress inside, which must be kept.
bool isBrokenCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string text(sqlite3_stmt* st, int column) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(st, column))) : "";
}

// Every row, or nothing when SQLite failed (its last error says why).
std::optional<PrefRows> readAll(sqlite3* db) {
    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs;", -1, &all, nullptr) != SQLITE_OK)
        return std::nullopt;
    PrefRows read;
    int rc;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        // Rows we never write (a NULL or binary key, a value of another type or an int out
        // of range) are skipped: the rest of the store is still the player's progress.
        if (sqlite3_column_type(all, 0) != SQLITE_TEXT) {
            ++read.skipped;
            continue;
        }
        std::string key = text(all, 0);
        const int type = sqlite3_column_type(all, 1);
        if (type == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(all, 1);
            if (v >= INT32_MIN && v <= INT32_MAX)
                read.values[std::move(key)] = static_cast<int>(v);
            else
                ++read.skipped;
        } else if (type == SQLITE_TEXT) {
            read.values[std::move(key)] = text(all, 1);
        } else {
            ++read.skipped;
        }
    }
    sqlite3_finalize(all);
    if (rc != SQLITE_DONE) return std::nullopt;
    return read;
}

// True when the file holds a `prefs` table that is not ours (other columns, or a key that
// is not the primary key, which would make every write fail), or only tables of another
// program. Such a file is set aside like a damaged one, never written into. Nothing when
// SQLite could not tell (its last error says why).
std::optional<bool> foreignSchema(sqlite3* db) {
    sqlite3_stmt* info = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(prefs);", -1, &info, nullptr) != SQLITE_OK)
        return std::nullopt;
    int columns = 0, ours = 0, rc;
    while ((rc = sqlite3_step(info)) == SQLITE_ROW) {
        ++columns;
        const std::string name = text(info, 1);
        const int pk = sqlite3_column_int(info, 5);
        ours += (name == "key" && pk == 1) || (name == "value" && pk == 0) ? 1 : 0;
    }
    sqlite3_finalize(info);
    if (rc != SQLITE_DONE) return std::nullopt;
    if (columns > 0) return columns != 2 || ours != 2;

    sqlite3_stmt* tables = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table';", -1,
                           &tables, nullptr) != SQLITE_OK)
        return std::nullopt;
    rc = sqlite3_step(tables);
    const int others = rc == SQLITE_ROW ? sqlite3_column_int(tables, 0) : 0;
    sqlite3_finalize(tables);
    if (rc != SQLITE_ROW) return std::nullopt;
    return others > 0;
}

std::string uriOf(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (char c : file.string()) {
        if (c == '?' || c == '#' || c == '%') {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
            uri += buf;
        } else {
            uri += c;
        }
    }
    return uri;
}

Result<PrefRows> readWith(const std::string& uri) {
    sqlite3* db = nullptr;
    std::optional<PrefRows> rows;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK) {
        sqlite3_busy_timeout(db, 500);
        rows = readAll(db);
    }
    std::string error;
    if (!rows) error = db ? sqlite3_errmsg(db) : "out of memory";
    if (db) sqlite3_close_v2(db);
    if (!rows) return fail(std::move(error));
    return std::move(*rows);
}

}  // namespace

Result<PrefRows> PrefsDatabase::readOnly(const std::filesystem::path& file) {
    // A plain read-only connection sees what a killed run left in the write-ahead log;
    // where the folder takes no shared-memory file, read the file as immutable instead.
    if (Result<PrefRows> rows = readWith(uriOf(file))) return rows;
    return readWith(uriOf(file) + "?immutable=1");
}

PrefsDatabase::~PrefsDatabase() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    if (db_) sqlite3_close_v2(db_);
}

std::string PrefsDatabase::message() const {
    return db_ ? sqlite3_errmsg(db_) : "no database";
}

Status PrefsDatabase::exec(const char* sql) {
    char* msg = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &msg) == SQLITE_OK) return {};
    std::string error = msg ? msg : message();
    sqlite3_free(msg);
    return fail(std::move(error));
}

void PrefsDatabase::setBusyTimeout(int milliseconds) {
    sqlite3_busy_timeout(db_, milliseconds);
}

PrefsDatabase::OpenResult<PrefsDatabase::Opened> PrefsDatabase::open(
    const std::filesystem::path& file) {
    std::unique_ptr<PrefsDatabase> db(new PrefsDatabase());
    int rc =
        sqlite3_open_v2(file.c_str(), &db->db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return fail(OpenFailure{isBrokenCode(rc), db->message()});
    // SQLite quietly opens a file it may not write to for reading only.
    if (sqlite3_db_readonly(db->db_, "main") == 1)
        return fail(OpenFailure{false, "the file is read-only"});
    sqlite3_extended_result_codes(db->db_, 1);
    // Start-up may wait a moment for another copy of the game to finish a write.
    db->setBusyTimeout(1000);

    OpenResult<PrefRows> read = db->prepare();
    if (!read) return fail(read.error());
    // During play a write never waits for a lock: it stays pending and is retried.
    db->setBusyTimeout(0);
    return Opened{std::move(db), std::move(read).value()};
}

Failure<PrefsDatabase::OpenFailure> PrefsDatabase::fault(std::string why) const {
    return fail(OpenFailure{isBrokenCode(sqlite3_extended_errcode(db_)), std::move(why)});
}

// Tells a damaged or foreign file apart, then sets the store up, checks it, reads every
// row and prepares the statements of play.
PrefsDatabase::OpenResult<PrefRows> PrefsDatabase::prepare() {
    // The first statement that reads the file tells a damaged or foreign file apart, before
    // anything is written to it: a file set aside stays byte for byte what it was.
    const std::optional<bool> foreign = foreignSchema(db_);
    if (!foreign) return fault(message());
    if (*foreign) return fail(OpenFailure{true, "it holds another program's tables"});
    if (Status wal = exec("PRAGMA journal_mode=WAL;"); !wal) return fault(wal.error());
    if (Status sync = exec("PRAGMA synchronous=NORMAL;"); !sync) return fault(sync.error());
    // A value column without a declared type keeps ints as ints and strings as strings.
    if (Status table = exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
                            "value NOT NULL) WITHOUT ROWID;");
        !table)
        return fault(table.error());
    if (OpenResult<void> checked = quickCheck(); !checked) return fail(checked.error());
    std::optional<PrefRows> read = readAll(db_);
    if (!read) return fault(message());
    if (sqlite3_prepare_v2(db_,
                           "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value;",
                           -1, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1;", -1, &remove_, nullptr) !=
            SQLITE_OK)
        return fault(message());
    return std::move(*read);
}

PrefsDatabase::OpenResult<void> PrefsDatabase::quickCheck() {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check;", -1, &check, nullptr) != SQLITE_OK)
        return fault(message());
    std::string verdict;
    const int rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) verdict = text(check, 0);
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return fault(message());
    if (verdict != "ok") return fail(OpenFailure{true, "damaged file: " + verdict});
    return {};
}

Status PrefsDatabase::commit(bool eraseAll, const PrefChanges& changes) {
    if (Status begun = exec("BEGIN IMMEDIATE;"); !begun) return begun;
    Status done = eraseAll ? exec("DELETE FROM prefs;") : Status{};
    for (auto it = changes.begin(); done && it != changes.end(); ++it) {
        const std::string& key = it->first;
        sqlite3_stmt* st = it->second ? upsert_ : remove_;
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (it->second) {
            if (const int* i = std::get_if<int>(&*it->second)) {
                sqlite3_bind_int(st, 2, *i);
            } else {
                const auto& s = std::get<std::string>(*it->second);
                sqlite3_bind_text(st, 2, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            }
        }
        if (sqlite3_step(st) != SQLITE_DONE) done = fail(message());
        sqlite3_reset(st);
    }
    if (done) done = exec("COMMIT;");
    // The commit's own error is the one to report, not the rollback's.
    if (!done && !sqlite3_get_autocommit(db_)) (void)exec("ROLLBACK;");
    return done;
}

Status PrefsDatabase::checkpoint() {
    int logFrames = 0, copied = 0;
    const int rc =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, &logFrames, &copied);
    if (rc == SQLITE_OK || (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) return {};
    return fail(message());
}

}  // namespace tricklet
