#pragma once
#include <string>
#include <vector>

namespace tricklet {

// One stage's goal, in the three languages of the game.
class MissionData {
  public:
    int stage = 0;
    std::string ja;
    std::string en;
    std::string zh;

    // The table of all 20 stages, in stage order.
    static std::vector<MissionData> table();
};

}  // namespace tricklet
