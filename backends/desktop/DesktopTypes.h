#pragma once

namespace tricklet {

// Makes the desktop backend's components (the house ads' overlay) known to content by their
// class names. The runtime host calls it at start-up; calling it again does nothing.
void registerDesktopTypes();

}  // namespace tricklet
