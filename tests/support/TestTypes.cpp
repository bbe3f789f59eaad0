// Every test program knows the game's types as the shipped program does, also where a test
// makes a bare engine without a runtime host.
#include "backends/desktop/DesktopTypes.h"
#include "game/GameTypes.h"

namespace {
[[maybe_unused]] const bool kGameTypes =
    (tricklet::registerGameTypes(), tricklet::registerDesktopTypes(), true);
}  // namespace
