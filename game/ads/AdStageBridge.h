#pragma once
#include <functional>

namespace tricklet {

// What the ad code needs from the stage screen: which stage is current (interstitials never
// interrupt stage 0), whether one is being played (the banner stays off the item bar) and
// the "no video in stock" panel. Kept in one place so the ad units do not reach into the
// stage code anywhere else.
namespace AdStageBridge {
// The current stage's ID; -1 when no stage screen is loaded.
int crntStageID();
// Whether a stage is on the stage screen now (being played, or ended with its result panel
// up); false on the title, on stage select and between two stages.
bool stageBeingPlayed();
// Opens the stage screen's no-stock panel.
void showNoZaikoPanel();

// Tests of the ad code without a stage screen stand in for it here (a stand-in plays no
// stage unless `stageBeingPlayed` says so); empty functions restore the stage manager.
void standIn(std::function<int()> crntStageID, std::function<void()> showNoZaikoPanel,
             std::function<bool()> stageBeingPlayed = {});
}  // namespace AdStageBridge

}  // namespace tricklet
