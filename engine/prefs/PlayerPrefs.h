#pragma once
#include <filesystem>
#include <string>

namespace tricklet {

// The player's stored state: string keys holding an int or a string. It lives in one
// SQLite file in the player's data directory. Every write is committed at once (WAL with
// synchronous=NORMAL, so a killed process loses nothing); save() also forces it to disk,
// so a power loss costs at most what came after the last save.
//
// Until open() is called (and after close()), the store keeps its values in memory only:
// a component that writes a preference in a bare unit test never touches the disk.
class PlayerPrefs {
  public:
    static constexpr const char* kFileName = "prefs.sqlite3";

    // Opens (creating it and its folder if needed) the store in `dir`. A file that is not a
    // readable store is moved aside as "prefs.sqlite3.broken-YYYYMMDD-HHMMSS" and the game
    // starts fresh, with one error line. Returns false when nothing can be stored there;
    // values are then kept in memory for the run.
    static bool open(const std::filesystem::path& dir);
    // Forces everything to disk and closes the file; the values stay readable in memory.
    static void close();
    static bool isOpen();
    // The file the store writes to (empty while in memory only).
    static std::filesystem::path filePath();

    // $XDG_DATA_HOME/tricklet, or ~/.local/share/tricklet.
    static std::filesystem::path defaultDataDir();

    // A value of the other type reads as the default.
    static int getInt(const std::string& key, int defaultValue = 0);
    static std::string getString(const std::string& key, const std::string& defaultValue = "");
    static void setInt(const std::string& key, int value);
    static void setString(const std::string& key, const std::string& value);
    static bool hasKey(const std::string& key);
    static void deleteKey(const std::string& key);
    // Forces the committed writes into the database file and onto the disk.
    static void save();
    // Forgets every value, in memory and in the file (developer use and tests).
    static void deleteAll();
};

}  // namespace tricklet
