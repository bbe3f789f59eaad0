/*
 * Supplies MRecUnit with the bottom unit's id from the settings and its bottom-centre position;
 * creating, showing and hiding stay in the base.
 */
#include "game/ads/MAXRectanBottomManager.h"

#include "engine/data/Reflect.h"
#include "engine/settings/Settings.h"

namespace tricklet {

MAXRectanBottomManager::MAXRectanBottomManager()
    : MRecUnit(Settings::current().ads.mrecBottomAdUnitId, AdSdk::AdViewPosition::BottomCenter) {}

void MAXRectanBottomManager::reflect(Reflect<MAXRectanBottomManager>& r) {
    r.base<MRecUnit>();
}

}  // namespace tricklet
