// Scene files: any bytes through the JSON reader and the scene loader, which must answer
// with content errors, never a crash, a hang or unbounded memory.
#include "engine/data/SceneAsset.h"
#include "fuzz/support/Harness.h"

using namespace tricklet;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Engine& engine = fuzz::engine();
    std::vector<ContentError> errors;
    const auto json = SceneLoader::parseJsonText(fuzz::text(data, size), "fuzz.json", errors);
    if (json) SceneLoader::parseJson(*json, "Fuzz", "fuzz.json", engine.contentRoot(), errors);
    return 0;
}
