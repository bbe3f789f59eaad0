#include "game/ads/MAXRectanBottomManager.h"

#include "engine/core/Debug.h"
#include "engine/data/Reflect.h"
#include "engine/services/AdSdk.h"
#include "engine/settings/Settings.h"

namespace tricklet {

TRICKLET_REGISTER(MAXRectanBottomManager);

MAXRectanBottomManager::MAXRectanBottomManager() : mrecAdUnitId(Settings::current().ads.mrecBottomAdUnitId) {}

void MAXRectanBottomManager::reflect(Reflect<MAXRectanBottomManager>& r) {
    r.call("InitializeMRecAds", &MAXRectanBottomManager::InitializeMRecAds)
        .call("ShowRectangle", &MAXRectanBottomManager::ShowRectangle)
        .call("HideRectangle", &MAXRectanBottomManager::HideRectangle);
}

void MAXRectanBottomManager::InitializeMRecAds() {
    Debug::log("れくたん！");
    AdSdk::current().createMRec(mrecAdUnitId, AdSdk::AdViewPosition::BottomCenter);
    AdSdk::current().hideMRec(mrecAdUnitId);
}

void MAXRectanBottomManager::ShowRectangle() { AdSdk::current().showMRec(mrecAdUnitId); }

void MAXRectanBottomManager::HideRectangle() { AdSdk::current().hideMRec(mrecAdUnitId); }

}  // namespace tricklet
