/*
 * Shows and hides the offline panel and decides what its OK button does. A tap while still offline
 * changes nothing; once the network is back, it closes the panel and starts ad loading if needed.
 */
#include "game/ads/NoInternetPnlCtrl.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Graphics.h"
#include "game/ads/MAXAdManager.h"

namespace tricklet {

void NoInternetPnlCtrl::reflect(Reflect<NoInternetPnlCtrl>& r) {
    r.field("okBtn", &NoInternetPnlCtrl::okBtn);
    r.call("showPnl", &NoInternetPnlCtrl::showPnl).call("hidePnl", &NoInternetPnlCtrl::hidePnl);
}

void NoInternetPnlCtrl::start() {
    if (!okBtn) {
        Debug::log("NoInternetPnlCtrl: okBtn is not set");
        return;
    }
    okBtn->OnClick().subscribe(*this, [this] { PushOkBtn(); });
}

void NoInternetPnlCtrl::showPnl() {
    gameObject().setActive(true);
}

void NoInternetPnlCtrl::hidePnl() {
    gameObject().setActive(false);
}

void NoInternetPnlCtrl::PushOkBtn() {
    if (!MAXAdManager::CheckInternet()) return;
    hidePnl();
    if (!MAXAdManager::Instance) {
        Debug::logError("MAXAdManager is nothing");
        return;
    }
    // LoadIsDone keeps the SDK from being started a second time when the connection dropped only
    // after loading.
    if (!MAXAdManager::Instance->LoadIsDone) MAXAdManager::Instance->LoadAd();
}

}  // namespace tricklet
