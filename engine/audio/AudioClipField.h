/*
 * Reads a sound name from content JSON, checks it against the library of the context's content
 * folder, and stores the name in the AudioClipRef on apply.
 */
#pragma once
#include "engine/audio/AudioLibrary.h"
#include "engine/data/Reflect.h"

namespace tricklet {

// A clip named in content ("sound_btn": "btn") must be one of content/audio/sounds.json.
template <>
struct FieldCodec<AudioClipRef> {
    using Parsed = std::string;
    static std::string kind() { return "the name of a sound of audio/sounds.json (or null)"; }
    static bool parse(const Json& j, ParseContext& ctx, std::string& out) {
        // Null is accepted and leaves `out` as it was.
        if (j.is_null()) return true;
        if (!j.is_string()) return false;
        out = j.get<std::string>();
        if (!AudioLibrary::forContent(ctx.contentRoot).has(out))
            ctx.error("no sound named \"" + out + "\" in audio/sounds.json");
        // An unknown name still returns true: the value had the right type, and the error is
        // already reported.
        return true;
    }
    static void apply(AudioClipRef& d, const std::string& p, const InstanceContext&) { d.name = p; }
};

}  // namespace tricklet
