/*
 * Reaches the ad manager and the sound player through their live instances, testing each first so
 * that screens also run without them.
 */
#include "game/flow/AdCalls.h"

#include "engine/core/Debug.h"
#include "game/ads/MAXAdManager.h"
#include "game/fx/AudioManager.h"

namespace tricklet {

MAXAdManager* maxAds() {
    MAXAdManager* ads = MAXAdManager::Instance.get();
    if (!ads) Debug::logError("MAXAdManager is nothing");
    return ads;
}

void playUiSE(const std::string& soundID) {
    if (AudioManager::HasInstance()) AudioManager::Instance()->playSE(soundID);
}

}  // namespace tricklet
