/*
 * Runs the in-stage menu: close, hint list, stage select and the sound switch. The sound setting
 * itself is kept outside this panel; the menu asks StageManager to change it and then reads
 * AudioManager to pick the icon.
 */
#include "game/panels/MenuPanelCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "game/ads/MAXAdManager.h"
#include "game/core/StageManager.h"
#include "game/flow/AdCalls.h"
#include "game/flow/SystemUIManager.h"
#include "game/fx/AudioManager.h"

namespace tricklet {

void MenuPanelCtrl::reflect(Reflect<MenuPanelCtrl>& r) {
    r.base<MenuPanelView>();
    r.field("closeBtn", &MenuPanelCtrl::closeBtn)
        .field("getHintBtn", &MenuPanelCtrl::getHintBtn)
        .field("stageSelectBtn", &MenuPanelCtrl::stageSelectBtn)
        .field("soundBtn", &MenuPanelCtrl::soundBtn)
        .field("soundOn", &MenuPanelCtrl::soundOn)
        .field("soundOff", &MenuPanelCtrl::soundOff)
        .field("soundImg", &MenuPanelCtrl::soundImg);
    r.call("showPanel", &MenuPanelCtrl::showPanel)
        .call("hidePanel", &MenuPanelCtrl::hidePanel)
        .call("updateSoundIcon", &MenuPanelCtrl::updateSoundIcon);
}

void MenuPanelCtrl::start() {
    if (closeBtn)
        closeBtn->OnClick().subscribe(*this, [this] {
            playUiSE("btn");
            hidePanel();
        });
    // The list plays the button sound itself; the menu stays open beneath it.
    if (getHintBtn)
        getHintBtn->OnClick().subscribe(*this, [] {
            Debug::log("getHintBtn");
            if (auto* manager = StageManager::Instance()) manager->ShowHintListPanel();
        });
    // Unlike showAd on the result panels, this has no check for stage 0, so leaving that stage
    // from the menu counts too.
    if (stageSelectBtn)
        stageSelectBtn->OnClick().subscribe(*this, [] {
            playUiSE("btn");
            if (auto* systemUI = SystemUIManager::Instance()) systemUI->gotoSelectWithFade();
            // Leaving a stage counts towards the next interstitial, as a result does.
            if (auto* ads = maxAds()) ads->AddInsteCount();
        });
    if (soundBtn)
        soundBtn->OnClick().subscribe(*this, [this] {
            playUiSE("btn");
            // The change has to come before updateSoundIcon, which reads the setting back; the
            // other way round the icon would show the old state.
            if (auto* manager = StageManager::Instance()) manager->changeSoundSettings();
            updateSoundIcon();
        });
}

void MenuPanelCtrl::showPanel() {
    // Refreshed at each opening, so the icon is right even if the setting changed while the menu
    // was closed.
    updateSoundIcon();
    gameObject().setActive(true);
}

void MenuPanelCtrl::hidePanel() {
    gameObject().setActive(false);
}

void MenuPanelCtrl::updateSoundIcon() {
    // Without an AudioManager the state is unknown, and the icon keeps the sprite it has.
    if (!AudioManager::HasInstance() || !soundImg) return;
    soundImg->sprite = AudioManager::Instance()->soundIsOn ? soundOn : soundOff;
}

}  // namespace tricklet
