/*
 * Runs the panel that follows a failed or otherwise ended stage. setPanel is the entry that also
 * sets the completion badge and lays the column out, while showPanel only opens the panel and
 * hides the play UI. The rectangle ad comes separately with showAd and is taken down by each of
 * the three buttons. The hint list opens on top of this panel and restores the ad when it closes.
 */
#include "game/panels/GameOverPanelCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "game/ads/AdManager.h"
#include "game/ads/MAXAdManager.h"
#include "game/core/StageManager.h"
#include "game/flow/AdCalls.h"
#include "game/flow/OwnStageStart.h"
#include "game/flow/SystemUIManager.h"
#include "game/panels/CardColumn.h"

namespace tricklet {

void GameOverPanelCtrl::reflect(Reflect<GameOverPanelCtrl>& r) {
    r.base<GameOverPanelView>();
    r.field("stageSelectBtn", &GameOverPanelCtrl::stageSelectBtn)
        .field("retryBtn", &GameOverPanelCtrl::retryBtn)
        .field("hintBtn", &GameOverPanelCtrl::hintBtn)
        .field("completeWrap", &GameOverPanelCtrl::completeWrap)
        .field("MenuUI", &GameOverPanelCtrl::MenuUI)
        .field("GameUI", &GameOverPanelCtrl::GameUI)
        .field("MissionText", &GameOverPanelCtrl::MissionText);
    r.call("showPanel", &GameOverPanelCtrl::showPanel)
        .call("hidePanel", &GameOverPanelCtrl::hidePanel)
        .call("showAd", &GameOverPanelCtrl::showAd);
}

void GameOverPanelCtrl::start() {
    if (stageSelectBtn)
        stageSelectBtn->OnClick().subscribe(*this, [] {
            playUiSE("btn");
            if (auto* systemUI = SystemUIManager::Instance()) systemUI->gotoSelectWithFade();
            if (auto* ads = maxAds()) ads->HideRectangleBottom();
        });
    if (retryBtn)
        retryBtn->OnClick().subscribe(*this, [this] {
            playUiSE("btn");
            hidePanel();
            retryLiveStage();
        });
    // The list plays the button sound; this panel stays open beneath it.
    if (hintBtn)
        hintBtn->OnClick().subscribe(*this, [] {
            if (auto* manager = StageManager::Instance()) manager->ShowHintListPanel();
            // Only the ad goes, not the panel: HintListPanelCtrl::hidePanel finds this panel still
            // active and shows the rectangle again.
            if (auto* ads = maxAds()) ads->HideRectangleBottom();
        });
}

void GameOverPanelCtrl::setPanel(bool isOn, bool isComplete) {
    if (isOn)
        showPanel();
    else
        hidePanel();
    if (completeWrap) completeWrap->setActive(isComplete);
    // Opening the panel can already have laid the column out, before the badge was switched, so it
    // is laid out once more with the final set of items.
    if (auto* column = gameObject().getComponent<CardColumn>()) column->layout();
}

void GameOverPanelCtrl::showPanel() {
    gameObject().setActive(true);
    if (MenuUI) MenuUI->setActive(false);
    if (GameUI) GameUI->setActive(false);
    if (MissionText) MissionText->setActive(false);
    playUiSE("gameover");
}

void GameOverPanelCtrl::hidePanel() {
    if (auto* ads = maxAds()) ads->HideRectangleBottom();
    gameObject().setActive(false);
}

void GameOverPanelCtrl::showAd() {
    if (!AdManager::HasInstance()) return;
    auto* ads = maxAds();
    if (!ads) return;
    ads->ShowRectangleBottom();
    // The rectangle shows on stage 0 as well, but a result there does not count towards the next
    // interstitial.
    if (StageManager::LiveStageID() != 0) ads->AddInsteCount();
}

}  // namespace tricklet
