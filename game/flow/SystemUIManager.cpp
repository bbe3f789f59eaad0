/*
 * Runs the moves to a stage, to stage select and to the title as routines on one object that
 * outlives the scenes. Each request goes through startTransition(), which stops the move in
 * progress. The three routines share a shape: warm the target's pictures, fade out, load the scene
 * and switch the stage select panel while the screen is covered, then fade in. The banner is shown
 * or hidden along the way.
 */
#include "game/flow/SystemUIManager.h"

#include "engine/core/SceneManager.h"
#include "engine/data/Reflect.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/Tween.h"
#include "game/ads/AdManager.h"
#include "game/ads/MAXAdManager.h"
#include "game/core/StageManager.h"
#include "game/flow/AdCalls.h"
#include "game/flow/StageSelectPanelCtrl.h"
#include "game/flow/StoreNotice.h"

namespace tricklet {

void SystemUIManager::reflect(Reflect<SystemUIManager>& r) {
    r.base<SingletonBehaviour<SystemUIManager>>();
    r.field("stageSelectPanel", &SystemUIManager::stageSelectPanel)
        .field("fadePanel", &SystemUIManager::fadePanel)
        .field("storeNoticePanel", &SystemUIManager::storeNoticePanel);
    r.call("gotoStageWithFade", &SystemUIManager::gotoStageWithFade)
        .call("gotoSelectWithFade", &SystemUIManager::gotoSelectWithFade)
        .call("gotoTitleWithFade", &SystemUIManager::gotoTitleWithFade)
        .call("HideBannerDelay", &SystemUIManager::HideBannerDelay);
}

void SystemUIManager::Init() {
    SceneManager::dontDestroyOnLoad(&gameObject());
}

void SystemUIManager::start() {
    // Only the live manager speaks: a copy in a reloaded scene is on its way out.
    if (Instance() != this || !storeNoticePanel) return;
    const std::string notice = storeNoticeText(PlayerPrefs::openReport());
    if (notice.empty()) return;
    Debug::log("SystemUIManager: told the player about the store: " +
               PlayerPrefs::openReport().reason);
    storeNoticePanel->showPanel(notice);
}

void SystemUIManager::startTransition(Routine routine) {
    // Stopped first, since two routines would otherwise drive the same panel. A stopped routine
    // does not reach its own inTransition = false, so the flag stays true until the newest move
    // has finished.
    if (cFade) stopRoutine(cFade);
    inTransition = true;
    cFade = startRoutine(std::move(routine));
}

const GameObject* SystemUIManager::stageSelectObject() const {
    return stageSelectPanel ? &stageSelectPanel->gameObject() : nullptr;
}

void SystemUIManager::gotoStageWithFade(int stageID) {
    startTransition(stageTransition(stageID));
}
void SystemUIManager::gotoSelectWithFade() {
    startTransition(selectTransition());
}
void SystemUIManager::gotoTitleWithFade() {
    startTransition(titleTransition());
}

void SystemUIManager::HideBannerDelay() {
    // Only while that stage is still being played: left within the 5 s, this would take
    // the banner away from stage select.
    if (StageManager::LiveStageID() < 0) return;
    // An open stage select panel keeps its banner, whatever the live stage ID says.
    if (stageSelectPanel && stageSelectPanel->gameObject().activeSelf()) return;
    if (auto* ads = maxAds()) ads->HideBanner();
}

Routine SystemUIManager::FadeOut() {
    if (fadePanel) {
        // A cancelled transition may have left its tween running on the panel.
        Tween::killTweensOf(*fadePanel);
        fadePanel->alpha = 0;
        fadePanel->gameObject().setActive(true);
        fadePanel->blocksRaycasts = true;
        Tween::fade(*fadePanel, 1, fadeTime).setEase(Ease::OutCubic);
    }
    // Outside the null check, so the moves keep their timing without a panel.
    co_await seconds(fadeTime);
}

Routine SystemUIManager::FadeIn() {
    if (fadePanel) {
        Tween::killTweensOf(*fadePanel);
        Tween::fade(*fadePanel, 0, fadeTime).setEase(Ease::InCubic);
    }
    co_await seconds(fadeTime);
    if (fadePanel) {
        // Switched off only after the full fade, so touches stay blocked until the new screen is
        // wholly visible.
        fadePanel->gameObject().setActive(false);
        fadePanel->blocksRaycasts = false;
        fadePanel->alpha = 0;
    }
}

Routine SystemUIManager::stageTransition(int stageID) {
    // Limited before the capture below, so the warmed pictures and startStage() use the same ID: a
    // request for 22 does both for 21.
    if (stageID > 21) stageID = 21;
    // The fade-out's frames make the pictures of the stage screen and its stage.
    RenderSystem::warmScene("Main",
                            [stageID](Scene& next) { StageManager::placeStageIn(next, stageID); });
    co_await FadeOut();
    std::shared_ptr<AsyncOperation> load = SceneManager::loadSceneAsync("Main");
    co_await waitFor(load);
    // Follows the load so that the stage starts in the fresh scene, and precedes the fade-in so
    // that it is in place when the screen is uncovered.
    if (auto* manager = StageManager::Instance()) manager->startStage(stageID);
    if (AdManager::HasInstance()) {
        // Stage select showed the banner; it goes now, and once more in case the ad SDK
        // brings it back while it settles.
        if (auto* ads = maxAds()) ads->HideBanner();
        // Scheduled by name: the string must match the one in reflect() and in the cancelInvoke()
        // calls below.
        invoke("HideBannerDelay", 5);
    }
    if (stageSelectPanel) stageSelectPanel->hidePanel();
    co_await FadeIn();
    inTransition = false;
}

Routine SystemUIManager::selectTransition() {
    // Drops a hide still pending from a stage entered less than 5 s ago, so it cannot undo the
    // ShowBanner() below.
    cancelInvoke("HideBannerDelay");
    RenderSystem::warmScene("Main", {}, stageSelectObject());
    co_await FadeOut();
    // Shown under the opaque fade panel; it rereads the progress, so a stage just cleared already
    // has its successor open.
    if (stageSelectPanel) stageSelectPanel->showPanel();
    std::shared_ptr<AsyncOperation> load = SceneManager::loadSceneAsync("Main");
    co_await waitFor(load);
    if (auto* ads = maxAds()) ads->ShowBanner();
    co_await FadeIn();
    inTransition = false;
}

Routine SystemUIManager::titleTransition() {
    cancelInvoke("HideBannerDelay");
    RenderSystem::warmScene("Title");
    co_await FadeOut();
    // The panel persists across scene loads, so loading the title would not remove it.
    if (stageSelectPanel) stageSelectPanel->hidePanel();
    std::shared_ptr<AsyncOperation> load = SceneManager::loadSceneAsync("Title");
    co_await waitFor(load);
    co_await FadeIn();
    inTransition = false;
}

}  // namespace tricklet
