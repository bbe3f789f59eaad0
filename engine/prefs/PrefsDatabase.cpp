#include "engine/prefs/PrefsDatabase.h"

#include <sqlite3.h>

#include <cstdio>

namespace tricklet {

namespace {

// Codes that say the file is there but is not a store we can read.
bool isBrokenFile(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_CANTOPEN ||
           primary == SQLITE_PERM || primary == SQLITE_AUTH || primary == SQLITE_FORMAT;
}

bool readAll(sqlite3* db, std::map<std::string, PrefValue>& read) {
    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs;", -1, &all, nullptr) != SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(all, 0)));
        if (sqlite3_column_type(all, 1) == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(all, 1);
            // Only our own writes are ints; anything outside their range is not ours.
            if (v >= INT32_MIN && v <= INT32_MAX) read[std::move(key)] = static_cast<int>(v);
        } else if (sqlite3_column_type(all, 1) == SQLITE_TEXT) {
            read[std::move(key)] =
                std::string(reinterpret_cast<const char*>(sqlite3_column_text(all, 1)));
        }
    }
    sqlite3_finalize(all);
    return rc == SQLITE_DONE;
}

}  // namespace

bool PrefsDatabase::readOnly(const std::filesystem::path& file,
                             std::map<std::string, PrefValue>& values) {
    sqlite3* db = nullptr;
    // The file cannot change under us (nobody can write there), so read it as immutable:
    // no lock or shared-memory file is needed in the folder.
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
    uri += "?immutable=1";
    bool ok = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
              SQLITE_OK;
    std::map<std::string, PrefValue> read;
    ok = ok && readAll(db, read);
    if (db) sqlite3_close_v2(db);
    if (ok) values = std::move(read);
    return ok;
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

PrefsDatabase::OpenResult PrefsDatabase::open(const std::filesystem::path& file,
                                              std::unique_ptr<PrefsDatabase>& out,
                                              std::map<std::string, PrefValue>& values,
                                              std::string& error) {
    std::error_code ec;
    const bool existed = std::filesystem::exists(file, ec);
    std::unique_ptr<PrefsDatabase> db(new PrefsDatabase());
    int rc =
        sqlite3_open_v2(file.c_str(), &db->db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        error = db->message();
        return existed && isBrokenFile(rc) ? OpenResult::Broken : OpenResult::Failed;
    }
    sqlite3_extended_result_codes(db->db_, 1);
    sqlite3_busy_timeout(db->db_, 200);

    // The first statement that reads the file tells a foreign or damaged file apart.
    auto fail = [&](const std::string& why) {
        error = why;
        const int code = sqlite3_extended_errcode(db->db_);
        return existed && isBrokenFile(code) ? OpenResult::Broken : OpenResult::Failed;
    };
    if (!db->exec("PRAGMA journal_mode=WAL;", error)) return fail(error);
    if (!db->exec("PRAGMA synchronous=NORMAL;", error)) return fail(error);
    // A value column without a declared type keeps ints as ints and strings as strings.
    if (!db->exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT "
                  "NULL) WITHOUT ROWID;",
                  error))
        return fail(error);

    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db->db_, "PRAGMA quick_check;", -1, &check, nullptr) != SQLITE_OK)
        return fail(db->message());
    std::string verdict;
    rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return fail(db->message());
    if (verdict != "ok") {
        error = "damaged file: " + verdict;
        return OpenResult::Broken;
    }

    std::map<std::string, PrefValue> read;
    if (!readAll(db->db_, read)) return fail(db->message());

    if (sqlite3_prepare_v2(db->db_,
                           "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value;",
                           -1, &db->upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db->db_, "DELETE FROM prefs WHERE key = ?1;", -1, &db->remove_,
                           nullptr) != SQLITE_OK)
        return fail(db->message());

    values = std::move(read);
    out = std::move(db);
    return OpenResult::Ok;
}

bool PrefsDatabase::write(const std::string& key, const PrefValue& value, std::string& error) {
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const int* i = std::get_if<int>(&value))
        sqlite3_bind_int(upsert_, 2, *i);
    else {
        const auto& s = std::get<std::string>(value);
        sqlite3_bind_text(upsert_, 2, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    const int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    if (rc == SQLITE_DONE) return true;
    error = message();
    return false;
}

bool PrefsDatabase::erase(const std::string& key, std::string& error) {
    sqlite3_reset(remove_);
    sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(remove_);
    sqlite3_reset(remove_);
    if (rc == SQLITE_DONE) return true;
    error = message();
    return false;
}

bool PrefsDatabase::eraseAll(std::string& error) {
    return exec("DELETE FROM prefs;", error);
}

bool PrefsDatabase::checkpoint(std::string& error) {
    int logFrames = 0, done = 0;
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, &logFrames, &done) ==
        SQLITE_OK)
        return true;
    error = message();
    return false;
}

}  // namespace tricklet
