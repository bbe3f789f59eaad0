#pragma once
#include <string>

namespace tricklet {

// One hint of one stage, in the three languages the game ships. `isWatched` is memory only:
// a hint unlocked by a video stays open until the app ends, never longer.
class HintData {
  public:
    HintData(int stage, int hint, std::string ja, std::string en, std::string zh);

    // Called when the hint's text is fetched for display; there is no way back to unwatched.
    void setWatchedFlag();

    int stage = 0;
    int hint = 0;
    std::string ja;
    std::string en;
    std::string zh;
    bool isSet = false;
    bool isWatched = false;
};

}  // namespace tricklet
