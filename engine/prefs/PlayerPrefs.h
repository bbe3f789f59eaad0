#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace tricklet {

// What opening the store came to, for the one message the game shows the player.
enum class PrefsOpenOutcome {
    Opened,      // the file is read and every write goes to it
    MovedAside,  // the file was damaged or foreign: it was moved to `movedTo`, play starts afresh
    ReadOnly,    // the file could be read but not written: this run's progress is not kept
    MemoryOnly,  // no file could be read or made: nothing of this run is kept
};

struct PrefsOpenReport {
    PrefsOpenOutcome outcome = PrefsOpenOutcome::MemoryOnly;
    std::filesystem::path movedTo;  // set with MovedAside
    int skippedRows = 0;            // rows of the file that could not be used and were left out
    std::string reason;             // for the developer log, in English
};

// The player's stored state: string keys holding an int or a string. It lives in one
// SQLite file in the player's data directory. Every write is committed at once (WAL with
// synchronous=NORMAL, so a killed process loses nothing); save() also forces it to disk,
// so a power loss costs at most what came after the last save. A write never waits on the
// frame: one that cannot be committed stays pending and is retried.
//
// Until open() is called (and after close()), the store keeps its values in memory only:
// a component that writes a preference in a bare unit test never touches the disk.
class PlayerPrefs {
  public:
    static constexpr const char* kFileName = "prefs.sqlite3";

    // Opens (creating it and its folder if needed) the store in `dir`. Only a file SQLite
    // finds damaged (or not a database, or holding another program's tables) is moved aside
    // as "prefs.sqlite3.broken-YYYYMMDD-HHMMSS" and the game starts fresh; a file that can
    // be read but not written is played read-only; each with one error line. Returns false
    // when nothing can be stored there; values are then kept in memory for the run. An
    // empty `dir` (no home folder) plays in memory only.
    static bool open(const std::filesystem::path& dir);
    static const PrefsOpenReport& openReport();
    // Forces everything to disk and closes the file; the values stay readable in memory.
    static void close();
    static bool isOpen();
    // The file the store writes to (empty while in memory only).
    static std::filesystem::path filePath();

    // $XDG_DATA_HOME/tricklet, else ~/.local/share/tricklet with the home folder taken from
    // $HOME or, failing that, the user database; relative paths do not count. Empty when
    // there is no home folder at all (the game then plays in memory, never in the current
    // directory).
    static std::filesystem::path defaultDataDir();

    // A value of the other type reads as the default.
    static int getInt(const std::string& key, int defaultValue = 0);
    static std::string getString(const std::string& key, const std::string& defaultValue = "");
    static void setInt(const std::string& key, int value);
    static void setString(const std::string& key, const std::string& value);
    static bool hasKey(const std::string& key);
    static void deleteKey(const std::string& key);
    // Commits the writes still pending, then forces them into the database file and onto
    // the disk.
    static void save();
    // True while some write could not be committed yet (a lock of another process, a full
    // disk). Pending writes are kept in memory and retried with the next write, on save()
    // (the game pauses) and on close() (it quits).
    static bool hasPendingWrites();
    // Called after every change the file has taken (each commit, and save()'s copy into
    // the database file): a platform whose storage keeps a copy of the file system (the
    // browser's) writes the copy through from here.
    static void setCommitListener(std::function<void()> listener);

    // The writes made while a Batch lives are committed together when it ends, all or none:
    // a clear and the stage it opens are never stored one without the other.
    class Batch {
      public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };
    // Forgets every value, in memory and in the file (developer use and tests).
    static void deleteAll();
};

}  // namespace tricklet
