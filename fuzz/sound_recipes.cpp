// The sound recipe file, read as the game reads it, and every sound it accepts synthesised.
#include <nlohmann/json.hpp>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/SoundRecipe.h"
#include "fuzz/support/Harness.h"

using namespace tricklet;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto doc = nlohmann::json::parse(fuzz::text(data, size), nullptr, false);
    if (doc.is_discarded()) return 0;
    auto library = AudioLibrary::fromJson(doc);
    if (!library) return 0;
    for (const auto& recipe : parseSoundRecipes(doc).sounds) library.value()->clip(recipe.name);
    return 0;
}
