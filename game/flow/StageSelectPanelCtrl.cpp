/*
 * Wires the stage buttons and the back button to the system UI's transitions and repaints them
 * from stored progress. A button's index in the list is its stage ID, for taps and flags alike, so
 * the list order matters and an empty slot still uses up its number. No progress is kept here:
 * showPanel() rereads it each time, while start() fills in only the rate.
 */
#include "game/flow/StageSelectPanelCtrl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/ads/MAXAdManager.h"
#include "game/core/ProgressKeys.h"
#include "game/core/StageManager.h"
#include "game/flow/AdCalls.h"
#include "game/flow/CompleteRateText.h"
#include "game/flow/StageSelectBtnCtrl.h"
#include "game/flow/SystemUIManager.h"

namespace tricklet {

void StageSelectPanelCtrl::reflect(Reflect<StageSelectPanelCtrl>& r) {
    r.field("stageSelBtns", &StageSelectPanelCtrl::stageSelBtns)
        .field("backBtn", &StageSelectPanelCtrl::backBtn)
        .field("CompText", &StageSelectPanelCtrl::CompText);
    r.call("showPanel", &StageSelectPanelCtrl::showPanel)
        .call("hidePanel", &StageSelectPanelCtrl::hidePanel)
        .call("updateStageSelectBtns", &StageSelectPanelCtrl::updateStageSelectBtns)
        .call("SetCompText", &StageSelectPanelCtrl::SetCompText);
}

namespace {
void playBtn() {
    if (auto* manager = StageManager::Instance()) manager->playSE("btn");
}
}  // namespace

void StageSelectPanelCtrl::start() {
    for (int i = 0; i < static_cast<int>(stageSelBtns.size()); ++i) {
        if (!stageSelBtns[i]) continue;
        // Captures i by value, because the tap comes after the loop variable is gone.
        stageSelBtns[i]->OnClick().subscribe(*this, [i] {
            playBtn();
            if (auto* systemUI = SystemUIManager::Instance()) systemUI->gotoStageWithFade(i);
        });
    }
    if (backBtn)
        backBtn->OnClick().subscribe(*this, [] {
            playBtn();
            if (auto* systemUI = SystemUIManager::Instance()) systemUI->gotoTitleWithFade();
        });
    SetCompText();
}

void StageSelectPanelCtrl::showPanel() {
    if (auto* ads = maxAds()) ads->ShowBanner();
    // Repainted before the object is activated, so the panel does not appear with outdated locks
    // or stars.
    updateStageSelectBtns();
    gameObject().setActive(true);
}

void StageSelectPanelCtrl::hidePanel() {
    gameObject().setActive(false);
}

void StageSelectPanelCtrl::updateStageSelectBtns() {
    SetCompText();
    // Stage 0 is always open, even when a damaged or hand-edited store holds a value below it.
    const int open = std::max(0, PlayerPrefs::getInt(ProgressKeys::kPlayOkStage, 0));
    // The flags are the stage manager's; outside the main scene they are read from the
    // same keys directly.
    const StageManager* manager = StageManager::HasInstance() ? StageManager::Instance() : nullptr;
    for (int i = 0; i < static_cast<int>(stageSelBtns.size()); ++i) {
        if (!stageSelBtns[i]) continue;
        // The stored value is itself an open stage: with 4 stored, buttons 0 to 4 are open and 5
        // onwards are locked.
        if (i <= open) {
            // Both flags are needed because collecting a stage's game-over endings can complete it
            // without a clear.
            const bool complete = manager ? manager->GetCompleteFlag(i) && manager->GetClearFlag(i)
                                          : PlayerPrefs::hasKey(ProgressKeys::complete(i)) &&
                                                PlayerPrefs::hasKey(ProgressKeys::clear(i));
            stageSelBtns[i]->setBtn(true, complete);
        } else {
            stageSelBtns[i]->setBtn(false, false);
        }
    }
}

void StageSelectPanelCtrl::SetCompText() {
    if (CompText) CompText->text = completeRateText(GetCompleteRate());
}

int StageSelectPanelCtrl::GetCompleteRate() const {
    // Complete flags are counted against 20, so 7 of them give 35; a clear without its complete
    // flag adds nothing.
    return StageManager::GetCompleteRate();
}

}  // namespace tricklet
