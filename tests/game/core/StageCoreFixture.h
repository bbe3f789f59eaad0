#pragma once
#include <memory>
#include <string>

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Graphics.h"
#include "game/core/StageManager.h"
#include "tests/support/Player.h"

namespace tricklet {

// The stage core's fixture main scene, loaded in a fresh Player (fresh preference store,
// fresh sound recorder) in the language asked for.
struct StageCoreScene {
    static constexpr const char* kScene =
        TRICKLET_TEST_DIR "/fixtures/stagecore/StageCoreMain.json";
    static constexpr const char* kScreen = "Canvas/StageScreen/";
    static constexpr const char* kStage0 = "Canvas/StageScreen/StageArea/Stage00/";

    explicit StageCoreScene(std::string language = "en") : player(options(std::move(language))) {
        player.loadScene(kScene);
        player.frames(1);
    }

    static Player::Options options(std::string language) {
        Player::Options o;
        o.language = std::move(language);
        return o;
    }

    StageManager& manager() { return *StageManager::Instance(); }
    static std::string screen(const std::string& path) { return kScreen + path; }
    static std::string stage0(const std::string& path) { return kStage0 + path; }
    static std::string slot(int i) { return screen("ItemBar/Slot" + std::to_string(i)); }

    // Starts stage 0 the way a player does: the stage-select button.
    void startStage0() {
        player.tap("SystemUI/StageSelectPanel/Stage1Btn");
        player.frames(1);
    }
    // Taps a pick-up and closes the get-item panel it opens.
    bool pickUp(const std::string& roomPath) {
        if (!player.tap(stage0(roomPath))) return false;
        if (!player.isActive(screen("GetItemPanel"))) return false;
        return player.tap(screen("GetItemPanel/CloseBtn"));
    }
    std::string text(const std::string& path) {
        auto* o = player.find(path);
        auto* t = o ? o->getComponent<Text>() : nullptr;
        return t ? t->text : "<no text>";
    }

    Player player;
};

}  // namespace tricklet
