#pragma once
#include "engine/data/Prefab.h"
#include "engine/data/Reflect.h"

namespace tricklet {

// A prefab field: the content file of the prefab, the object written in place (test
// scenes keep theirs in one file), or null for none.
template <>
struct FieldCodec<Prefab> {
    using Parsed = Prefab;
    static std::string kind() { return "a content file of an object, an object (or null)"; }
    static bool parse(const Json& j, ParseContext& ctx, Prefab& out) {
        if (j.is_null()) return true;
        // One that fails is reported with its own errors; the field stays empty.
        if (j.is_object()) {
            if (auto asset = SceneLoader::parseInlinePrefab(j, ctx))
                out = Prefab(std::move(asset), ctx.file + " at " + ctx.pointer);
            return true;
        }
        if (!j.is_string()) return false;
        const std::string file = j.get<std::string>();
        if (auto asset = SceneLoader::parsePrefab(file, ctx)) out = Prefab(std::move(asset), file);
        return true;
    }
    static void apply(Prefab& d, const Prefab& p, const InstanceContext&) { d = p; }
};

}  // namespace tricklet
