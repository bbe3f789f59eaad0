#pragma once
#include <filesystem>
#include <vector>

#include "engine/data/SceneAsset.h"
#include "game/hints/HintData.h"

namespace tricklet {

// Every hint of the game, 59 records: stage 0 to 19, hints 0, 1, 2 within each stage (stage 3
// has only 0 and 1). The hint list unlocks a stage's hints in this order. The texts live in
// content/hints/catalogue.json, where the people who write them edit them.
//
// Reads the catalogue of the content folder `contentRoot`, each record fresh and unwatched;
// what is wrong with the file goes into `errors`, and only well-formed records come back.
[[nodiscard]] std::vector<HintData> loadHintCatalogue(const std::filesystem::path& contentRoot,
                                                      std::vector<ContentError>& errors);
// The catalogue of the running engine's content (the keeper of the watched flags holds one
// for the run); a file that does not read is logged as an error, and its hints are missing.
std::vector<HintData> makeHintCatalogue();

}  // namespace tricklet
