#pragma once
#include <vector>

#include "game/hints/HintData.h"

namespace tricklet {

// Every hint of the game, 59 records: stage 0 to 19, hints 0, 1, 2 within each stage (stage 3
// has only 0 and 1). The hint list unlocks a stage's hints in this order. Each call builds a
// fresh copy with every hint unwatched; the keeper of the watched flags holds one for the run.
std::vector<HintData> makeHintCatalogue();

}  // namespace tricklet
