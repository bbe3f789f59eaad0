/*
 * Swaps the ads on screen while the panel is open. Enabling the panel starts a one-second routine
 * that darkens the background and puts the centred rectangle up in place of the banner and bottom
 * rectangle; the close button takes the rectangle down and brings the banner back.
 */
#include "game/ads/MRECPnlCtrl.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Graphics.h"
#include "game/ads/MAXAdManager.h"

namespace tricklet {

void MRECPnlCtrl::reflect(Reflect<MRECPnlCtrl>& r) {
    r.field("BGBlack", &MRECPnlCtrl::BGBlack).field("closeBtn", &MRECPnlCtrl::closeBtn);
    r.call("PushCloseBtn", &MRECPnlCtrl::PushCloseBtn);
}

void MRECPnlCtrl::start() {
    if (closeBtn) closeBtn->OnClick().subscribe(*this, [this] { PushCloseBtn(); });
}

void MRECPnlCtrl::onEnable() {
    delay_ = startRoutine(ShowMRECPnlDelay());
}

// The delayed show belongs to the panel: closing it within the second cancels the show.
void MRECPnlCtrl::onDisable() {
    stopRoutine(delay_);
    delay_ = {};
}

Routine MRECPnlCtrl::ShowMRECPnlDelay() {
    co_await seconds(1.0f);
    if (BGBlack) BGBlack->setActive(true);
    MAXAdManager* ads = MAXAdManager::Instance.get();
    if (!ads) {
        Debug::logError("MAXAdManager is nothing");
        co_return;
    }
    ads->ShowRectangle();
    ads->HideRectangleBottom();
    ads->HideBanner();
}

void MRECPnlCtrl::PushCloseBtn() {
    if (BGBlack) BGBlack->setActive(false);
    // Deactivating the panel also ends a show still waiting in delay_, through onDisable. It comes
    // before the manager check, so the panel closes even without an ad manager.
    gameObject().setActive(false);
    MAXAdManager* ads = MAXAdManager::Instance.get();
    if (!ads) {
        Debug::logError("MAXAdManager is nothing");
        return;
    }
    ads->HideRectangle();
    ads->ShowBanner();
}

}  // namespace tricklet
