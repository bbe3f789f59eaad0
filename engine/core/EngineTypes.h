#pragma once

namespace tricklet {

// Makes the engine's own components and state behaviours (Image, Text, Animator, ...) known
// to content by their class names. The type registry calls it before its first look-up, so
// nobody else needs to; calling it again does nothing.
void registerEngineTypes();

}  // namespace tricklet
