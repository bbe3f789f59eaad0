// The sound recipe file, read as the game reads it, and every sound it accepts synthesised.
#include <nlohmann/json.hpp>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/SoundRecipe.h"
#include "fuzz/support/Harness.h"

using namespace tricklet;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto doc = nlohmann::json::parse(fuzz::text(data, size), nullptr, false);
    if (doc.is_discarded()) return 0;
    std::vector<std::string> errors;
    auto library = AudioLibrary::fromJson(doc, errors);
    if (!errors.empty()) return 0;
    std::vector<SoundRecipe> recipes;
    int sampleRate = 0;
    parseSoundRecipes(doc, recipes, sampleRate, errors);
    for (const auto& recipe : recipes) library->clip(recipe.name);
    return 0;
}
