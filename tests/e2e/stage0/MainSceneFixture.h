#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Graphics.h"
#include "game/core/StageManager.h"
#include "tests/support/Player.h"

namespace tricklet {

// The shipped main scene (or a scene of its own, the locker variant's or the extra stage's) in a
// fresh Player with a fresh store, started straight on a stage without the start-up scene and its
// managers.
struct MainScene {
    static constexpr const char* kScreen = "Panel/SafeArea/StageScreen/";
    static constexpr const char* kTutorial = "Panel/SafeArea/TutorialPanel";

    explicit MainScene(std::string scene = "Main", std::string language = "en")
        : player(options(language)), scene_(scene) {
        player.loadScene(scene_);
        player.frames(1);
        player.sounds().clear();
    }
    static Player::Options options(const std::string& language) {
        Player::Options o;
        o.language = language;
        return o;
    }

    void start(int stageID = 0) {
        StageManager::Instance()->startStage(stageID);
        player.frames(1);
    }
    StageManager& manager() { return *StageManager::Instance(); }
    static std::string screen(const std::string& path) { return kScreen + path; }
    std::string stage(const std::string& path) const {
        // A scene of its own holds one stage, named as the scene is.
        return screen("StageArea/" + (scene_ == "Main" ? std::string("Stage00") : scene_) + "/" +
                      path);
    }
    static std::string slot(int i) { return screen("ItemBar/Slot" + std::to_string(i)); }
    static std::string tutorial(const std::string& path) {
        return std::string(kTutorial) + "/Card/" + path;
    }

    Animator& animator() {
        return *player.find(stage("").substr(0, stage("").size() - 1))->getComponent<Animator>();
    }
    // Taps a pick-up and closes the get-item panel it opens.
    bool pickUp(const std::string& roomPath) { return takeAt(stage(roomPath)); }
    // The same for a pick-up anywhere (its full path).
    bool takeAt(const std::string& path) {
        if (!player.tap(path)) return false;
        player.frames(1);
        if (!player.isActive(screen("GetItemPanel"))) return false;
        return player.tap(screen("GetItemPanel/CloseBtn"));
    }
    int sounds(const std::string& id) { return player.sounds().count(id); }

    Player player;

  private:
    std::string scene_;
};

}  // namespace tricklet
