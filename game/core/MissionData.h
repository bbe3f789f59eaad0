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

    // The table of all 20 stages, in stage order, made once: every load of the main scene
    // makes a stage manager that reads it.
    static const std::vector<MissionData>& table();
};

}  // namespace tricklet
