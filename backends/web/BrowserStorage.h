#pragma once
#include <string>

namespace tricklet {

// The player's data folder in the browser: a folder of the page's in-memory file system
// that is a copy of the browser's storage for this site (IndexedDB). The page's start-up
// (storage.js) mounts it and reads it in before the game starts; `persist` writes it back.
class BrowserStorage {
  public:
    // Where it is mounted.
    static constexpr const char* kDataDir = "/data";

    // Writes the folder back to the browser's storage, now: called after each change the
    // preference store has committed. A write while one is under way is done after it,
    // so the last change always reaches the storage.
    static void persist();
    // Empty when the folder was read in at start-up; otherwise why not (the game then
    // plays with what the folder holds, and keeps trying to write it back).
    static std::string loadError();
};

}  // namespace tricklet
