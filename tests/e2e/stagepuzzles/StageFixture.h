#pragma once
#include <string>

#include "tests/e2e/stage0/MainSceneFixture.h"

namespace tricklet {

// One stage of the shipped main scene, started straight away with the mission banner gone,
// and its objects found by their path inside the stage.
struct StageScene : MainScene {
    StageScene(int stageID, std::string stageName) : name(std::move(stageName)) {
        start(stageID);
        player.advance(5);  // the mission banner and the house banner over the bar go by themselves
    }
    std::string at(const std::string& path) const {
        return screen("StageArea/" + name + "/" + path);
    }
    Animator& anim() {
        return *player.find(at("").substr(0, at("").size() - 1))->getComponent<Animator>();
    }
    std::string state() { return anim().currentStateName(0); }
    // Taps a pick-up and closes the get-item panel it opens.
    bool take(const std::string& path) {
        if (!player.tap(at(path))) return false;
        player.frames(1);
        if (!player.isActive(screen("GetItemPanel"))) return false;
        return player.tap(screen("GetItemPanel/CloseBtn"));
    }
    bool give(const std::string& path) { return player.drag(slot(0), at(path)); }
    int held() { return static_cast<int>(manager().crntItemList.size()); }
    template <class T>
    T& script() {
        return *dynamic_cast<T*>(manager().crntStagePtr());
    }

    std::string name;
};

}  // namespace tricklet
