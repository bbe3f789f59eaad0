// Settings files (TOML): read over the shipped defaults and checked, as at start-up.
#include <string>

#include "engine/settings/Settings.h"
#include "fuzz/support/Harness.h"

using namespace tricklet;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (auto settings = Settings::parse(fuzz::text(data, size), "fuzz.toml", Settings{}))
        (void)Settings::check(settings.value());
    return 0;
}
