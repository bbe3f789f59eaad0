// Animator controller files: parameters, layers, states, transitions and inline clips.
#include "engine/anim/ControllerParser.h"
#include "fuzz/support/Harness.h"

using namespace tricklet;

// Feeds arbitrary bytes to the JSON reader and then to the controller parser. Errors go to a local
// list and the parsed result is dropped, since only getting through the input matters.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Engine& engine = fuzz::engine();
    std::vector<ContentError> errors;
    const auto json =
        SceneLoader::parseJsonText(fuzz::text(data, size), "fuzz.controller.json", errors);
    // Text that is not valid JSON is an ordinary input, so it ends the run normally.
    if (!json) return 0;
    SceneAsset asset;
    ParseContext ctx{asset, errors, engine.contentRoot(), -1, "fuzz.controller.json", "", nullptr};
    (void)ControllerParser::parse(*json, ctx);
    return 0;
}
