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

bool readAll(sqlite3* db, PrefRows& rows) {
    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs;", -1, &all, nullptr) != SQLITE_OK)
        return false;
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
    if (rc != SQLITE_DONE) return false;
    rows = std::move(read);
    return true;
}

// True when the file holds a `prefs` table that is not ours (other columns, or a key that
// is not the primary key, which would make every write fail), or only tables of another
// program. Such a file is set aside like a damaged one, never written into.
bool foreignSchema(sqlite3* db, bool& failed) {
    failed = false;
    sqlite3_stmt* info = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(prefs);", -1, &info, nullptr) != SQLITE_OK) {
        failed = true;
        return false;
    }
    int columns = 0, ours = 0, rc;
    while ((rc = sqlite3_step(info)) == SQLITE_ROW) {
        ++columns;
        const std::string name = text(info, 1);
        const int pk = sqlite3_column_int(info, 5);
        ours += (name == "key" && pk == 1) || (name == "value" && pk == 0) ? 1 : 0;
    }
    sqlite3_finalize(info);
    if (rc != SQLITE_DONE) {
        failed = true;
        return false;
    }
    if (columns > 0) return columns != 2 || ours != 2;

    sqlite3_stmt* tables = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table';", -1,
                           &tables, nullptr) != SQLITE_OK) {
        failed = true;
        return false;
    }
    rc = sqlite3_step(tables);
    const int others = rc == SQLITE_ROW ? sqlite3_column_int(tables, 0) : 0;
    sqlite3_finalize(tables);
    failed = rc != SQLITE_ROW;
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

bool readWith(const std::string& uri, PrefRows& rows, std::string& error) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
              SQLITE_OK;
    if (ok) sqlite3_busy_timeout(db, 500);
    ok = ok && readAll(db, rows);
    if (!ok) error = db ? sqlite3_errmsg(db) : "out of memory";
    if (db) sqlite3_close_v2(db);
    return ok;
}

}  // namespace

bool PrefsDatabase::readOnly(const std::filesystem::path& file, PrefRows& rows,
                             std::string& error) {
    // A plain read-only connection sees what a killed run left in the write-ahead log;
    // where the folder takes no shared-memory file, read the file as immutable instead.
    return readWith(uriOf(file), rows, error) ||
           readWith(uriOf(file) + "?immutable=1", rows, error);
}

PrefsDatabase::~PrefsDatabase() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    if (db_) sqlite3_close_v2(db_);
}

std::string PrefsDatabase::message() const {
    return db_ ? sqlite3_errmsg(db_) : "no database";
}

bool PrefsDatabase::exec(const char* sql, std::string& error) {
    char* msg = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
    error = msg ? msg : message();
    sqlite3_free(msg);
    return false;
}

void PrefsDatabase::setBusyTimeout(int milliseconds) {
    sqlite3_busy_timeout(db_, milliseconds);
}

PrefsDatabase::OpenResult PrefsDatabase::open(const std::filesystem::path& file,
                                              std::unique_ptr<PrefsDatabase>& out, PrefRows& rows,
                                              std::string& error) {
    std::unique_ptr<PrefsDatabase> db(new PrefsDatabase());
    int rc =
        sqlite3_open_v2(file.c_str(), &db->db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        error = db->message();
        return isBrokenCode(rc) ? OpenResult::Broken : OpenResult::Failed;
    }
    // SQLite quietly opens a file it may not write to for reading only.
    if (sqlite3_db_readonly(db->db_, "main") == 1) {
        error = "the file is read-only";
        return OpenResult::Failed;
    }
    sqlite3_extended_result_codes(db->db_, 1);
    // Start-up may wait a moment for another copy of the game to finish a write.
    db->setBusyTimeout(1000);

    PrefRows read;
    if (const OpenResult r = db->prepare(read, error); r != OpenResult::Ok) return r;
    // During play a write never waits for a lock: it stays pending and is retried.
    db->setBusyTimeout(0);
    rows = std::move(read);
    out = std::move(db);
    return OpenResult::Ok;
}

PrefsDatabase::OpenResult PrefsDatabase::fault(const std::string& why, std::string& error) const {
    error = why;
    return isBrokenCode(sqlite3_extended_errcode(db_)) ? OpenResult::Broken : OpenResult::Failed;
}

// Tells a damaged or foreign file apart, then sets the store up, checks it, reads every
// row and prepares the statements of play.
PrefsDatabase::OpenResult PrefsDatabase::prepare(PrefRows& read, std::string& error) {
    // The first statement that reads the file tells a damaged or foreign file apart, before
    // anything is written to it: a file set aside stays byte for byte what it was.
    bool failed = false;
    if (foreignSchema(db_, failed)) {
        error = "it holds another program's tables";
        return OpenResult::Broken;
    }
    if (failed) return fault(message(), error);
    if (!exec("PRAGMA journal_mode=WAL;", error)) return fault(error, error);
    if (!exec("PRAGMA synchronous=NORMAL;", error)) return fault(error, error);
    // A value column without a declared type keeps ints as ints and strings as strings.
    if (!exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT "
              "NULL) WITHOUT ROWID;",
              error))
        return fault(error, error);
    if (const OpenResult r = quickCheck(error); r != OpenResult::Ok) return r;
    if (!readAll(db_, read)) return fault(message(), error);
    if (sqlite3_prepare_v2(db_,
                           "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value;",
                           -1, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1;", -1, &remove_, nullptr) !=
            SQLITE_OK)
        return fault(message(), error);
    return OpenResult::Ok;
}

PrefsDatabase::OpenResult PrefsDatabase::quickCheck(std::string& error) {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check;", -1, &check, nullptr) != SQLITE_OK)
        return fault(message(), error);
    std::string verdict;
    const int rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) verdict = text(check, 0);
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return fault(message(), error);
    if (verdict != "ok") {
        error = "damaged file: " + verdict;
        return OpenResult::Broken;
    }
    return OpenResult::Ok;
}

bool PrefsDatabase::commit(bool eraseAll, const PrefChanges& changes, std::string& error) {
    if (!exec("BEGIN IMMEDIATE;", error)) return false;
    bool ok = !eraseAll || exec("DELETE FROM prefs;", error);
    for (auto it = changes.begin(); ok && it != changes.end(); ++it) {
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
        ok = sqlite3_step(st) == SQLITE_DONE;
        if (!ok) error = message();
        sqlite3_reset(st);
    }
    ok = ok && exec("COMMIT;", error);
    if (!ok && !sqlite3_get_autocommit(db_)) {
        std::string ignored;  // the commit's own error is the one to report
        (void)exec("ROLLBACK;", ignored);
    }
    return ok;
}

bool PrefsDatabase::checkpoint(std::string& error) {
    int logFrames = 0, done = 0;
    const int rc =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, &logFrames, &done);
    if (rc == SQLITE_OK || (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) return true;
    error = message();
    return false;
}

}  // namespace tricklet
