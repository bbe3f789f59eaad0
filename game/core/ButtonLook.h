#pragma once

namespace tricklet {

class Button;

// A button that ignores taps for now also looks it: dimmed through a canvas group on its
// object (added when the scene gave it none), and full strength again once it is live.
void setButtonLive(Button& button, bool live);

}  // namespace tricklet
