#pragma once
#include <string>

namespace tricklet {

// The names under which progress is stored. Changing any of them loses every player's
// progress: they are the stored file's format.
namespace ProgressKeys {
inline constexpr const char* kPlayOkStage = "PLAY_OK_STAGE";
inline constexpr const char* kSoundOn = "SOUND_ON";
inline constexpr const char* kReviewed = "REVIEWED";
inline constexpr const char* kShikaeshiStagePlayed = "ShikaeshiStagePlayed";
inline constexpr const char* kTutorialDone = "TUTORIAL_DONE";

std::string clear(int stageID);                     // STAGE{n}_Clear
std::string gameOver(int stageID, int gameOverID);  // STAGE{n}_GAMEOVER_{k}
std::string complete(int stageID);                  // STAGE{n}_Complete
}  // namespace ProgressKeys

}  // namespace tricklet
