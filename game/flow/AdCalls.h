#pragma once
#include <string>

namespace tricklet {

class MAXAdManager;

// The screens' way to the ad manager: the live instance, or null with the usual
// "MAXAdManager is nothing" error line, so a missing ad manager never stops a screen.
MAXAdManager* maxAds();

// Plays one of the game's sounds when the sound player is live; silent otherwise.
void playUiSE(const std::string& soundID);

}  // namespace tricklet
