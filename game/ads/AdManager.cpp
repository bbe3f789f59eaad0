#include "game/ads/AdManager.h"

#include "engine/core/SceneManager.h"
#include "engine/data/Reflect.h"
#include "engine/services/UrlOpener.h"
#include "game/core/StageManager.h"
#include "game/hints/HintCatalogue.h"
#include "game/hints/HintLanguage.h"

namespace tricklet {

void AdManager::reflect(Reflect<AdManager>& r) {
    r.base<SingletonBehaviour<AdManager>>();
    r.field("storeURL", &AdManager::storeURL)
        .field("hintPanel", &AdManager::hintPanel)
        .field("dummyVideoAd", &AdManager::dummyVideoAd)
        .field("dummyRewardBtn", &AdManager::dummyRewardBtn)
        .field("crntCount", &AdManager::crntCount);
    r.call("ShowHintPanel", &AdManager::ShowHintPanel)
        .call("JumpToStoreURL", &AdManager::JumpToStoreURL);
}

AdManager::AdManager() : hintList(makeHintCatalogue()) {}

void AdManager::Init() {
    SceneManager::dontDestroyOnLoad(&gameObject());
}

void AdManager::start() {
    SceneManager::sceneLoaded().subscribe(*this,
                                          [this](const std::string& name) { onSceneLoaded(name); });
    // Started right in the main scene (a development run that skips the title), the load
    // this handler waits for has already happened.
    if (auto* scene = SceneManager::activeScene(); scene && scene->name() == "Main")
        onSceneLoaded("Main");
}

void AdManager::onSceneLoaded(const std::string& sceneName) {
    if (sceneName != "Main") return;
    if (!hintPanel) {
        GameObject* o = SceneManager::find(kHintPanelPath, true);
        hintPanel = Ref<HintPanelView>(o ? o->getComponent<HintPanelView>() : nullptr);
        if (!hintPanel) Debug::log(std::string("AdManager: no HintPanelCtrl at ") + kHintPanelPath);
    }
    if (!dummyVideoAd) dummyVideoAd = Ref<GameObject>(SceneManager::find(kDummyVideoAdPath, true));
    if (!dummyRewardBtn) {
        GameObject* o = SceneManager::find(kDummyRewardBtnPath, true);
        dummyRewardBtn = Ref<Button>(o ? o->getComponent<Button>() : nullptr);
        if (dummyRewardBtn)
            dummyRewardBtn->OnClick().subscribe(*this, [this] {
                if (dummyVideoAd) dummyVideoAd->setActive(false);
                ShowHintPanel(crntHintID);
            });
    }
}

std::vector<bool> AdManager::GetHintList(int stageID) const {
    std::vector<bool> flags;
    for (const auto& h : hintList)
        if (h.stage == stageID) flags.push_back(h.isWatched);
    return flags;
}

std::string AdManager::GetHintString(int hintID) {
    return GetHintStringOf(StageManager::LiveStageID(), hintID);
}

std::string AdManager::GetHintStringOf(int stageID, int hintID) {
    for (auto& h : hintList) {
        if (h.stage != stageID || h.hint != hintID) continue;
        h.setWatchedFlag();
        if (!h.isSet) return "No Hint.";
        return hintText(h, Application::systemLanguage());
    }
    return "No Hint.";
}

void AdManager::ShowHintPanel(int hintID) {
    // Fetched first: a video the player sat through unlocks the hint even when there is no
    // panel to show it on right now.
    std::string text = GetHintString(hintID);
    if (!hintPanel) {
        Debug::log("AdManager: no hint panel to show hint " + std::to_string(hintID));
        return;
    }
    hintPanel->showPanel(std::move(text));
}

void AdManager::ShowRewardedHint(int stageID, int hintID) {
    std::string text = GetHintStringOf(stageID, hintID);
    // A video finished after the player left that stage still unlocks its hint; the text
    // waits for the next visit rather than appearing over another screen.
    if (StageManager::LiveStageID() != stageID) return;
    if (!hintPanel) {
        Debug::log("AdManager: no hint panel to show hint " + std::to_string(hintID));
        return;
    }
    hintPanel->showPanel(std::move(text));
}

void AdManager::JumpToStoreURL() {
    if (storeURL.empty()) return;
    UrlOpener::current().openURL(storeURL);
}

}  // namespace tricklet
