#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Prefab.h"
#include "engine/data/SceneAsset.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Graphics.h"
#include "game/ads/MAXAdManager.h"
#include "game/core/StageBase.h"
#include "game/core/StageManager.h"
#include "game/panels/GetHintBtnCtrl.h"
#include "tests/support/Player.h"
#include "tests/support/fakes/FakeAdSdk.h"

namespace tricklet {

// The whole game from its start-up scene, on the fake services and a virtual clock, with
// a fresh preference store unless a folder is given (to play "after a restart").
//
// Stages whose scripts are not written yet get a stand-in: every time the main scene
// loads, each stage ID without a stage object gets a plain stage (one room, no puzzle)
// whose endings the test calls as the stage's own ending animation would.
struct Game {
    static constexpr const char* kTitle = "Panel/SafeArea/";
    static constexpr const char* kSelect = "SystemUIManager/SafeArea/StageSelectPanel/";
    static constexpr const char* kFade = "SystemUIManager/FadePanel";
    static constexpr const char* kPanels = "Panel/SafeArea/";
    static constexpr const char* kScreen = "Panel/SafeArea/StageScreen/";

    explicit Game(std::string language = "en", std::filesystem::path dataDir = {},
                  bool standIns = true)
        : player(options(std::move(language), std::move(dataDir))) {
        if (standIns)
            loaded = SceneManager::sceneLoaded().subscribe([this](const std::string& name) {
                if (name == "Main") addStandIns();
            });
        player.loadScene("PreLoad");
        player.frames(3);  // the start-up scene, then the title
        player.ads().reportInitialized();
        player.frames(1);
    }
    ~Game() {
        loaded.dispose();
        unbuilt.dispose();
    }

    static Player::Options options(std::string language, std::filesystem::path dataDir) {
        Player::Options o;
        o.language = std::move(language);
        o.dataDir = std::move(dataDir);
        return o;
    }

    static std::string title(const std::string& p) { return kTitle + p; }
    static std::string select(const std::string& p) { return kSelect + p; }
    static std::string stageBtn(int stageID) {
        return select("Grid/Stage" + std::to_string(stageID + 1) + "Btn");
    }
    static std::string panel(const std::string& p) { return kPanels + p; }
    static std::string screen(const std::string& p) { return kScreen + p; }
    static std::string stage0(const std::string& p) { return screen("StageArea/Stage00/" + p); }

    // Title -> stage select: the 0.3 s fade out, the load, the 0.3 s fade in.
    void toSelect() {
        EXPECT_TRUE(player.tap(title("StartBtn"))) << player.lastError();
        player.advance(0.7f);
        player.frames(2);
    }
    // Stage select -> a stage, behind the 0.2 s fades.
    void play(int stageID) {
        EXPECT_TRUE(player.tap(stageBtn(stageID))) << player.lastError();
        player.advance(0.5f);
        player.frames(2);
    }
    // Straight into a stage, with every stage open.
    void openAndPlay(int stageID) {
        PlayerPrefs::setInt("PLAY_OK_STAGE", 21);
        toSelect();
        play(stageID);
    }

    StageManager& manager() { return *StageManager::Instance(); }
    MAXAdManager& max() { return *MAXAdManager::Instance; }
    FakeAdSdk& sdk() { return player.ads(); }
    RecordingAudioDevice& sounds() { return player.sounds(); }
    int sdkCalls(const std::string& prefix) { return sdk().count(prefix); }

    // The stage's endings, as its animation calls them.
    void clearStage() {
        manager().crntStagePtr()->stageClear();
        player.frames(2);  // the panel's ad step runs once it has shown
    }
    void gameOver(int id) {
        manager().crntStagePtr()->gameOver(id);
        player.frames(2);
    }
    // Results counted towards the next interstitial so far (the 20 s interval is held back
    // so that none is shown and the counter only grows).
    int insteCount() {
        max().resetInsteTimer();
        return max().crntCount;
    }

    Text* text(const std::string& path) {
        GameObject* o = player.find(path);
        return o ? o->getComponent<Text>() : nullptr;
    }
    std::string textOf(const std::string& path) {
        Text* t = text(path);
        return t ? t->text : "<no text at " + path + ">";
    }
    Button* button(const std::string& path) {
        GameObject* o = player.find(path);
        return o ? o->getComponent<Button>() : nullptr;
    }
    Image* image(const std::string& path) {
        GameObject* o = player.find(path);
        return o ? o->getComponent<Image>() : nullptr;
    }

    // Takes stage `id` out of the stage list at every load of the main scene, as if it were
    // not built yet.
    void withoutStage(int id) {
        unbuilt = SceneManager::sceneLoaded().subscribe([id](const std::string& name) {
            auto* m = SceneManager::findObjectOfType<StageManager>();
            if (name == "Main" && m && id < static_cast<int>(m->stageList.size()))
                m->stageList[static_cast<size_t>(id)] = {};
        });
    }

    Player player;

  private:
    void addStandIns() {
        StageManager* m = SceneManager::findObjectOfType<StageManager>();
        if (!m) return;
        // The list may be shorter than the catalogue, and holds null for a stage not built.
        if (m->stageList.size() < StageManager::kStageCount)
            m->stageList.resize(StageManager::kStageCount);
        for (int id = 0; id < StageManager::kStageCount; ++id)
            if (!m->stageList[id]) m->stageList[id] = standIn(id);
    }
    static Prefab standIn(int id) {
        const Json stage = {{"name", "StandIn" + std::to_string(id)},
                            {"components", Json::array({Json{{"type", "StageBase"}}})}};
        std::vector<ContentError> errors;
        auto asset = SceneLoader::parseJson(Json{{"objects", Json::array({stage})}}, "StandIn",
                                            "stand-in stage", {}, errors);
        EXPECT_TRUE(errors.empty()) << errors.front().text();
        return Prefab(std::move(asset), "stand-in stage");
    }
    Subscription loaded;
    Subscription unbuilt;
};

}  // namespace tricklet
