#pragma once
#include <memory>
#include <vector>

#include "engine/anim/ControllerAsset.h"
#include "engine/data/Reflect.h"

namespace tricklet {

// Checks a controller against the object its animator sits on: every track path names an
// object at or below it that has what the track animates, and every event's operation is
// registered by a component of the animator's object (with an argument it accepts).
// Reports through `ctx` (whose node is the animator's) and returns the node of each path.
std::vector<int> bindController(const AnimatorController& controller, ParseContext& ctx);

// The animator's "controller" field: a content-relative path to a controller file, or the
// controller written inline.
template <>
struct FieldCodec<ControllerAsset> {
    struct Bound {
        std::shared_ptr<const AnimatorController> controller;
        std::vector<int> nodes;
    };
    using Parsed = std::shared_ptr<const Bound>;
    static std::string kind() {
        return "a controller file (relative to the content folder) or a controller object";
    }
    static bool parse(const Json& j, ParseContext& ctx, Parsed& out);
    static void apply(ControllerAsset& d, const Parsed& p, const InstanceContext& ic);
};

// A copied animator drives the copy's own objects, not the original's.
template <>
struct FieldCopy<ControllerAsset> {
    static void copy(ControllerAsset& d, const ControllerAsset& s, const CloneMap& map) {
        d.controller = s.controller;
        FieldCopy<std::vector<Ref<GameObject>>>::copy(d.pathObjects, s.pathObjects, map);
    }
};

}  // namespace tricklet
