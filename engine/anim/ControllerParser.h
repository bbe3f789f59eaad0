#pragma once
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/data/SceneAsset.h"

namespace tricklet {

// Turns controller JSON into an AnimatorController, reporting every problem through the
// parse context with the JSON location of the offending value. Controller files are parsed
// once and shared by every animator (and every scene load) that names them.
class ControllerParser {
public:
    // A controller document; `ctx.file` and `ctx.pointer` say where it sits. Returns
    // nothing when it has errors (they are reported).
    static std::shared_ptr<const AnimatorController> parse(const Json& json, ParseContext& ctx);
    // A controller file relative to the content folder.
    static std::shared_ptr<const AnimatorController> load(const std::string& relative, ParseContext& ctx);
    // Forgets every parsed controller file (content changed on disk; tests).
    static void clearCache();
};

}  // namespace tricklet
