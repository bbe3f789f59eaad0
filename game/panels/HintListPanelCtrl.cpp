/*
 * Shows the hint buttons of a stage and acts on a tap. showPanel stores the watched flags, and
 * updateGetHintBtns turns them into button states. A tap on a watched hint opens its text through
 * AdManager; an unwatched one asks for a rewarded video, whose reward callback hands stage and
 * index to AdManager. The position in getHintBtns is the hint index throughout.
 */
#include "game/panels/HintListPanelCtrl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "game/ads/AdManager.h"
#include "game/ads/MAXAdManager.h"
#include "game/core/StageManager.h"
#include "game/flow/AdCalls.h"
#include "game/panels/GameOverPanelCtrl.h"
#include "game/panels/GetHintBtnCtrl.h"

namespace tricklet {

void HintListPanelCtrl::reflect(Reflect<HintListPanelCtrl>& r) {
    r.base<HintListPanelView>();
    r.field("closeBtn", &HintListPanelCtrl::closeBtn)
        .field("getHintBtns", &HintListPanelCtrl::getHintBtns)
        .field("videoNote", &HintListPanelCtrl::videoNote)
        .field("allOpenNote", &HintListPanelCtrl::allOpenNote);
    r.call("hidePanel", &HintListPanelCtrl::hidePanel)
        .call("updateGetHintBtns", &HintListPanelCtrl::updateGetHintBtns);
}

void HintListPanelCtrl::start() {
    for (int i = 0; i < static_cast<int>(getHintBtns.size()); ++i) {
        if (!getHintBtns[i]) continue;
        getHintBtns[i]->OnClick().subscribe(*this, [this, i] { onGetHint(i); });
    }
    if (closeBtn)
        closeBtn->OnClick().subscribe(*this, [this] {
            playUiSE("btn");
            hidePanel();
        });
}

void HintListPanelCtrl::onGetHint(int index) {
    Debug::log("gethintbtn clicked");
    if (!AdManager::HasInstance()) {
        Debug::logError("AdManager is nothing");
        return;
    }
    // Goes by the button's own flag, which setBtn last wrote, so a hint watched since then counts
    // as watched only after the list is refreshed.
    if (getHintBtns[index] && getHintBtns[index]->isWatched) {
        Debug::log("isWatched");
        AdManager::Instance()->ShowHintPanel(index);
        return;
    }
    Debug::log("video");
    // The reward can arrive after the player has left the stage: it is for the stage the
    // video was asked for in, not whichever is current then.
    const int stageID = StageManager::LiveStageID();
    // The callback holds stage and index by value and does not touch this panel, so it does not
    // depend on the list still being there. Without an ad manager the tap does nothing.
    if (auto* ads = maxAds())
        ads->ShowRewardedAd([stageID, index] {
            if (AdManager::HasInstance()) AdManager::Instance()->ShowRewardedHint(stageID, index);
        });
}

void HintListPanelCtrl::showPanel(std::vector<bool> hintFlag) {
    playUiSE("btn");
    crntHintFlag = std::move(hintFlag);
    updateGetHintBtns();
    gameObject().setActive(true);
}

void HintListPanelCtrl::hidePanel() {
    gameObject().setActive(false);
    // Over the game-over panel, closing the list brings its rectangle ad back.
    auto* manager = StageManager::HasInstance() ? StageManager::Instance() : nullptr;
    // Only a game-over panel that is really on screen counts. From the menu the list closes
    // without touching the ads.
    if (manager && manager->gameOverPanel &&
        manager->gameOverPanel->gameObject().activeInHierarchy()) {
        if (auto* ads = maxAds()) {
            ads->ShowRectangleBottom();
            ads->HideBanner();
        }
    }
}

void HintListPanelCtrl::updateGetHintBtns() {
    const int flags = static_cast<int>(crntHintFlag.size());
    // Once every hint is open there is no video left to offer.
    const bool allOpen = flags > 0 && std::all_of(crntHintFlag.begin(), crntHintFlag.end(),
                                                  [](bool w) { return w; });
    if (videoNote) videoNote->setActive(!allOpen);
    if (allOpenNote) allOpenNote->setActive(allOpen);
    for (int i = 0; i < static_cast<int>(getHintBtns.size()); ++i) {
        auto& btn = getHintBtns[i];
        if (!btn) continue;
        // With flags {true, false, false}, button 0 is watched, button 1 is available because hint
        // 0 was watched, and button 2 is locked. A stage with two flags hides the third button.
        if (i >= flags)
            btn->hideBtn();
        else if (i == 0)
            btn->setBtn(true, crntHintFlag[0]);
        else
            btn->setBtn(crntHintFlag[i - 1], crntHintFlag[i]);
    }
}

}  // namespace tricklet
