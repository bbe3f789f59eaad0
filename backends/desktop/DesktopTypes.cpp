/*
 * Registers the overlay component under the class name that content uses for it.
 */
#include "backends/desktop/DesktopTypes.h"

#include "backends/desktop/HouseAdOverlay.h"
#include "engine/data/Reflect.h"

namespace tricklet {

void registerDesktopTypes() {
    registerType<HouseAdOverlay>("HouseAdOverlay");
}

}  // namespace tricklet
