/*
 * Runs the panel that follows a cleared stage. showPanel hides the play UI, chooses the buttons
 * and sets withRectangle and allClearFlag, which the later showAd call reads, so showPanel has to
 * run first. The all-clear panel and the store review both start through a delayed invoke, and
 * either one keeps the rectangle ad away for that showing. The button handlers leave or retry the
 * stage and take the rectangle ad down.
 */
#include "game/panels/ClearPanelCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/data/Reflect.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/ReviewService.h"
#include "game/ads/AdManager.h"
#include "game/ads/MAXAdManager.h"
#include "game/core/LanguageRule.h"
#include "game/core/ProgressKeys.h"
#include "game/core/StageManager.h"
#include "game/flow/AdCalls.h"
#include "game/flow/OwnStageStart.h"
#include "game/flow/SystemUIManager.h"
#include "game/panels/AllClearPanelCtrl.h"
#include "game/panels/CardColumn.h"

namespace tricklet {

void ClearPanelCtrl::reflect(Reflect<ClearPanelCtrl>& r) {
    r.base<ClearPanelView>();
    r.field("stageSelectBtn", &ClearPanelCtrl::stageSelectBtn)
        .field("retryBtn", &ClearPanelCtrl::retryBtn)
        .field("nextBtn", &ClearPanelCtrl::nextBtn)
        .field("retryBtnText", &ClearPanelCtrl::retryBtnText)
        .field("reviewPanel", &ClearPanelCtrl::reviewPanel)
        .field("MenuUI", &ClearPanelCtrl::MenuUI)
        .field("GameUI", &ClearPanelCtrl::GameUI)
        .field("MissionText", &ClearPanelCtrl::MissionText);
    // The invoke calls below use two of these names, so the strings have to match.
    r.call("hidePanel", &ClearPanelCtrl::hidePanel)
        .call("showAd", &ClearPanelCtrl::showAd)
        .call("CheckReview", &ClearPanelCtrl::CheckReview)
        .call("showAllClearPanel", &ClearPanelCtrl::showAllClearPanel)
        .call("ShowReview", &ClearPanelCtrl::ShowReview);
}

namespace {
void hideRectangleBottom() {
    if (auto* ads = maxAds()) ads->HideRectangleBottom();
}
}  // namespace

void ClearPanelCtrl::start() {
    if (stageSelectBtn)
        stageSelectBtn->OnClick().subscribe(*this, [] {
            playUiSE("btn");
            if (auto* systemUI = SystemUIManager::Instance()) systemUI->gotoSelectWithFade();
            hideRectangleBottom();
        });
    if (retryBtn)
        retryBtn->OnClick().subscribe(*this, [this] {
            playUiSE("btn");
            hidePanel();
            retryLiveStage();
            hideRectangleBottom();
        });
    if (nextBtn)
        nextBtn->OnClick().subscribe(*this, [] {
            playUiSE("btn");
            // Read at the tap, not when the panel opened. Stage 18 goes on to 19; stage 19 would
            // go to stage select, though showPanel hides the button there.
            const int stage = StageManager::LiveStageID();
            if (auto* systemUI = SystemUIManager::Instance()) {
                if (stage == kLastStage)
                    systemUI->gotoSelectWithFade();
                else
                    systemUI->gotoStageWithFade(stage + 1);
            }
            hideRectangleBottom();
        });
}

void ClearPanelCtrl::showPanel(bool isClearFirstTime) {
    const int stage = StageManager::LiveStageID();
    // Reset for each showing, before the branches below that may clear it; a value left from an
    // earlier clear would otherwise keep the ad away.
    withRectangle = true;
    if (MenuUI) MenuUI->setActive(false);
    if (GameUI) GameUI->setActive(false);
    if (MissionText) MissionText->setActive(false);
    if (isClearFirstTime) Debug::log("isClearFirstTime stage" + std::to_string(stage));

    if (stage == kLastStage) {
        if (nextBtn) nextBtn->gameObject().setActive(false);
        if (isClearFirstTime) {
            withRectangle = false;
            allClearFlag = true;
            invoke("showAllClearPanel", 2);
        }
    } else {
        // A scene with a stage of its own has no next stage to go on to.
        if (nextBtn) nextBtn->gameObject().setActive(SystemUIManager::HasInstance());
        CheckReview();
    }
    setRetryCaption(stage);
    // Comes after nextBtn was switched and retryBtn possibly resized, because the column goes by
    // which items show and how tall they are.
    if (auto* column = gameObject().getComponent<CardColumn>()) column->layout();
    gameObject().setActive(true);
    playUiSE("clear");
}

void ClearPanelCtrl::setRetryCaption(int stageID) {
    if (!retryBtnText) return;
    const SystemLanguage lang = Application::systemLanguage();
    if (stageID == 0) {
        // Stage 0 has no other ending to look for: retry takes the next button's size.
        if (retryBtn && nextBtn) retryBtn->rectTransform().setSize(nextBtn->rectTransform().size());
        retryBtnText->text = lang == SystemLanguage::Japanese ? "もう一度" : "Retry";
    } else if (lang == SystemLanguage::Japanese) {
        retryBtnText->text = "他の結果も見る";
    }
    // Comes last so that Chinese also replaces the "Retry" of stage 0. In a language that is
    // neither Japanese nor Chinese, a stage other than 0 keeps the caption already there.
    if (textLanguage(lang) == TextLanguage::Chinese) retryBtnText->text = "重试";
}

void ClearPanelCtrl::hidePanel() {
    hideRectangleBottom();
    gameObject().setActive(false);
}

void ClearPanelCtrl::setPanel(bool isOn, bool isClearFirstTime, bool /*isCompFirstTime*/) {
    if (isOn)
        showPanel(isClearFirstTime);
    else
        hidePanel();
}

void ClearPanelCtrl::showAd() {
    if (!AdManager::HasInstance()) return;
    auto* ads = maxAds();
    if (!ads) return;
    if (withRectangle) ads->ShowRectangleBottom();
    // Stage 0 does not count towards the interstitial. Once allClearFlag is set, this component
    // counts no further results.
    if (StageManager::LiveStageID() != 0 && !allClearFlag) ads->AddInsteCount();
}

void ClearPanelCtrl::CheckReview() {
    if (!AdManager::HasInstance()) return;
    // No review is asked for while an interstitial can be shown; kReviewed stays unwritten, so a
    // later clear can still ask.
    if (AdManager::Instance()->CanShowInste()) return;
    if (PlayerPrefs::getInt(ProgressKeys::kReviewed, 0) != 0) return;
    // Stage 12 stops here and 13 passes. Called from showPanel this leaves stages 13 to 18, as the
    // last stage takes the other branch.
    if (StageManager::LiveStageID() <= kFirstReviewStage - 1) return;
    withRectangle = false;
    // Written before the request: the player is asked at most once per install.
    PlayerPrefs::setInt(ProgressKeys::kReviewed, 1);
    invoke("ShowReview", 2);
}

void ClearPanelCtrl::showAllClearPanel() {
    if (auto* manager = StageManager::Instance(); manager && manager->allClearPanel)
        manager->allClearPanel->showPanel();
}

void ClearPanelCtrl::ShowReview() {
    startRoutine(RequestReviewAndroid());
}

// Two steps in sequence: fetch the review info, then launch the flow with it. A failed fetch is
// logged and ends the routine, and as kReviewed is already written, CheckReview does not try
// again.
Routine ClearPanelCtrl::RequestReviewAndroid() {
    ReviewService& service = ReviewService::current();
    std::shared_ptr<ReviewService::InfoRequest> request = service.requestReviewFlow();
    co_await waitFor(request);
    if (request->error() != ReviewService::kNoError) {
        Debug::log("review: info request failed with " + std::to_string(request->error()));
        co_return;
    }
    std::shared_ptr<AsyncOperation> launch = service.launchReviewFlow(request->result());
    co_await waitFor(launch);
}

}  // namespace tricklet
