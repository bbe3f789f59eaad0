// The stage's goal, shown on the mission banner and in the screen's corner.
#include "engine/core/Application.h"
#include "game/core/LanguageRule.h"
#include "game/core/StageManager.h"

namespace tricklet {

// Searches the table in order, so the first row for a stage wins. A stage without a row, or the ID
// -1 used before any start, gives an empty text.
std::string StageManager::GetMissionString(int stageID) const {
    for (const MissionData& m : missionList) {
        if (m.stage != stageID) continue;
        switch (tableLanguage(Application::systemLanguage())) {
            case TableLanguage::Ja:
                return m.ja;
            case TableLanguage::Zh:
                return m.zh;
            // English shares the return below the switch.
            case TableLanguage::En:
                break;
        }
        return m.en;
    }
    return "";
}

// The label counts from one, so crntStageID 0 shows as Stage1. crntStageID must already be the new
// stage's.
void StageManager::updateMission() {
    const std::string stageLabel = "Stage" + std::to_string(crntStageID + 1);
    const std::string mission = GetMissionString(crntStageID);
    if (topLeftStageText) topLeftStageText->text = stageLabel;
    if (startStageText) startStageText->text = stageLabel;
    if (topLeftMissionText) topLeftMissionText->text = mission;
    if (startMissionText) startMissionText->text = mission;
}

}  // namespace tricklet
