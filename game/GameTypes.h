#pragma once

namespace tricklet {

// Makes the game's components (managers, panels, stage scripts, ...) known to content by
// their class names. The runtime host calls it at start-up; calling it again does nothing.
void registerGameTypes();

}  // namespace tricklet
