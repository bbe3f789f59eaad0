#include "game/ads/MAXRectanManager.h"

#include "engine/core/Debug.h"
#include "engine/data/Reflect.h"
#include "engine/services/AdSdk.h"
#include "engine/settings/Settings.h"

namespace tricklet {

TRICKLET_REGISTER(MAXRectanManager);

MAXRectanManager::MAXRectanManager() : mrecAdUnitId(Settings::current().ads.mrecAdUnitId) {}

void MAXRectanManager::reflect(Reflect<MAXRectanManager>& r) {
    r.call("InitializeMRecAds", &MAXRectanManager::InitializeMRecAds)
        .call("ShowRectangle", &MAXRectanManager::ShowRectangle)
        .call("HideRectangle", &MAXRectanManager::HideRectangle);
}

void MAXRectanManager::InitializeMRecAds() {
    Debug::log("れくたん！");
    AdSdk::current().createMRec(mrecAdUnitId, AdSdk::AdViewPosition::Centered);
    AdSdk::current().hideMRec(mrecAdUnitId);
}

void MAXRectanManager::ShowRectangle() { AdSdk::current().showMRec(mrecAdUnitId); }

void MAXRectanManager::HideRectangle() { AdSdk::current().hideMRec(mrecAdUnitId); }

}  // namespace tricklet
