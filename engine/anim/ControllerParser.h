#pragma once
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/data/SceneAsset.h"

namespace tricklet {

// The controller format (one file, or inline as an animator's "controller" field):
//
//   {"parameters": {"open": "trigger", "lit": {"type": "bool", "default": true},
//                   "count": "int", "level": "float"},
//    "layers": [{"name": "Base", "default": "Idle",
//                "states": {"Idle": {"clip": "idle"},
//                           "Open": {"clip": "open", "speed": 1, "loop": false,
//                                    "behaviours": [{"type": "OverRayStateMachine", "canTouch":
//                                    false}]}},
//                "transitions": [{"from": "Idle", "to": "Open", "when": [{"trigger": "open"}]},
//                                {"from": "any", "to": "Idle", "when": [{"bool": "lit", "is":
//                                false}]},
//                                {"from": "Open", "to": "Idle", "exitTime": 1}]}],
//    "clips": {"open": {"length": 1.5, "loop": false,
//                       "tracks": [{"path": "Door", "property": "pos", "interpolation": "linear",
//                                   "keys": [{"t": 0, "v": [0, 0]}, {"t": 1.5, "v": [300, 0]}]}],
//                       "events": [{"t": 0, "call": "playSE", "arg": "openlocker"},
//                                  {"t": 1.5, "call": "stageClear"}]}}}
//
// A single layer may be written at the top level ("default", "states", "transitions").
// Conditions: {"trigger": p}, {"bool": p, "is": true|false}, {"int": p, "equals" |
// "notEquals" | "greater" | "less": n}, {"float": p, "greater" | "less": x}. Transitions
// from "any" are checked first, then the current state's, in written order; "toSelf" lets
// a from-any transition re-enter its own target. Track properties: active,
// anchoredPosition (pos), localPosition, rotation, scale, alpha, color, sprite,
// raycastTarget, enabled (with "component": type); paths are relative to the animator's
// object ("" is the object itself). An event's "arg" is a string, a whole number, a number
// or true/false, and its "call" must be an operation of a component on the animator's object.
//
// Turns controller JSON into an AnimatorController, reporting every problem through the
// parse context with the JSON location of the offending value. Controller files are parsed
// once per run (the current Runtime) and shared by every animator and every scene load of the
// run that names them.
class ControllerParser {
  public:
    // A controller document; `ctx.file` and `ctx.pointer` say where it sits. Returns
    // nothing when it has errors (they are reported).
    [[nodiscard]] static std::shared_ptr<const AnimatorController> parse(const Json& json,
                                                                         ParseContext& ctx);
    // A controller file relative to the content folder.
    [[nodiscard]] static std::shared_ptr<const AnimatorController> load(const std::string& relative,
                                                                        ParseContext& ctx);
    // Forgets every controller file this run parsed (content changed on disk; tests).
    static void clearCache();
};

}  // namespace tricklet
