#pragma once
#include <functional>

namespace tricklet {

// The two things the ad code needs from the stage screen: which stage is being played
// (interstitials never interrupt stage 0) and the "no video in stock" panel. Kept in one
// place so the ad units do not reach into the stage code anywhere else.
namespace AdStageBridge {
// The current stage's ID; -1 when no stage screen is loaded.
int crntStageID();
// Opens the stage screen's no-stock panel.
void showNoZaikoPanel();

// Tests of the ad code without a stage screen stand in for it here; empty functions
// restore the stage manager.
void standIn(std::function<int()> crntStageID, std::function<void()> showNoZaikoPanel);
}  // namespace AdStageBridge

}  // namespace tricklet
