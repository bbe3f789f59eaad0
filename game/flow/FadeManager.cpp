/*
 * Covers the screen with a panel, loads the main scene behind it and uncovers it again, all in one
 * routine. The object survives scene loads, and a copy that wakes later destroys itself. isFading
 * spans the routine from its first line to its last, and LoadLevel() starts nothing in between.
 */
#include "game/flow/FadeManager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Reflect.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/Tween.h"
#include "game/flow/SystemUIManager.h"

namespace tricklet {

void FadeManager::reflect(Reflect<FadeManager>& r) {
    r.field("fadePanel", &FadeManager::fadePanel).field("DebugMode", &FadeManager::DebugMode);
}

FadeManager* FadeManager::Instance() {
    // Looked up on first use rather than set in awake(), so callers do not depend on which object
    // wakes first.
    if (!instance) instance = Ref<FadeManager>(SceneManager::findObjectOfType<FadeManager>());
    if (!instance) Debug::logError("FadeManager is nothing");
    return instance.get();
}

void FadeManager::awake() {
    if (Instance() != this) {
        destroy(&gameObject());
        return;
    }
    SceneManager::dontDestroyOnLoad(&gameObject());
}

void FadeManager::LoadLevel(std::string scene, float interval) {
    if (isFading) return;
    if (scene != "Main") Debug::log("FadeManager: LoadLevel always goes to Main, not " + scene);
    startRoutine(transition(interval));
}

Routine FadeManager::transition(float t) {
    isFading = true;
    // The main scene comes up on stage select (the title's start chooses no stage).
    RenderSystem::warmScene("Main", {},
                            SystemUIManager::HasInstance()
                                ? SystemUIManager::Instance()->stageSelectObject()
                                : nullptr);
    if (fadePanel) {
        fadePanel->alpha = 0;
        fadePanel->gameObject().setActive(true);
        fadePanel->blocksRaycasts = true;
        Tween::fade(*fadePanel, 1, t).setEase(Ease::OutCubic);
    }
    // The tween is not awaited; this wait of equal length keeps the load from starting before the
    // panel is opaque. An interval of 0.5 thus costs 1 s plus the load time.
    co_await seconds(t);
    std::shared_ptr<AsyncOperation> load = SceneManager::loadSceneAsync("Main");
    co_await waitFor(load);
    if (fadePanel) Tween::fade(*fadePanel, 0, t).setEase(Ease::InCubic);
    co_await seconds(t);
    if (fadePanel) {
        fadePanel->gameObject().setActive(false);
        fadePanel->blocksRaycasts = false;
        fadePanel->alpha = 0;
    }
    isFading = false;
}

}  // namespace tricklet
