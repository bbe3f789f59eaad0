#pragma once

namespace tricklet {

class GameObject;

// A copy of `original` with its children and components, made at run time (a confetti piece
// from its template). Each component is a new one of the same type carrying the original's
// registered fields as they are now, and its enabled flag; references into the copied tree
// point at the copy's objects, others keep their target. The copy goes under `parent` (or
// becomes a root of the original's scene), keeps the original's local rectangle, or its world
// position when `worldPositionStays`, and is live at once (awake, onEnable when active).
// A component whose type is not registered cannot be made and is left out, with a log line.
GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr,
                        bool worldPositionStays = false);

}  // namespace tricklet
