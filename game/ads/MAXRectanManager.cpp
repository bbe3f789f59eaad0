/*
 * Supplies MRecUnit with this unit's id from the settings and the centred position; the base does
 * the rest.
 */
#include "game/ads/MAXRectanManager.h"

#include "engine/data/Reflect.h"
#include "engine/settings/Settings.h"

namespace tricklet {

MAXRectanManager::MAXRectanManager()
    : MRecUnit(Settings::current().ads.mrecAdUnitId, AdSdk::AdViewPosition::Centered) {}

void MAXRectanManager::reflect(Reflect<MAXRectanManager>& r) {
    r.base<MRecUnit>();
}

}  // namespace tricklet
