#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "game/core/Item.h"
#include "tests/e2e/stage0/MainSceneFixture.h"

namespace tricklet {

// One stage of the shipped main scene in a fresh Player and store, played with real pointer
// input: the paths under its object, its animator and script, its pick-ups and the bar.
struct StageScene : MainScene {
    // Placed but not started: for a test that sets something up first and then calls
    // start(id) itself.
    struct Unstarted {};
    StageScene(int id, Unstarted) : id_(id) {}
    // Started at once and played on for `settle` seconds, long enough for the mission card
    // to have closed by itself.
    explicit StageScene(int id, float settle = 5) : id_(id) {
        start(id);
        player.advance(settle);
    }

    // The stage's object ("") and the objects under it.
    std::string at(const std::string& path) const {
        return screen("StageArea/" + std::string(id_ < 10 ? "Stage0" : "Stage") +
                      std::to_string(id_) + (path.empty() ? "" : "/" + path));
    }
    // The objects of its first room.
    std::string room(const std::string& path) const { return at("Room0/" + path); }
    bool shown(const std::string& path) { return player.isActive(at(path)); }
    RectTransform& rect(const std::string& path) { return player.find(at(path))->rectTransform(); }

    Animator& anim() { return *player.find(at(""))->getComponent<Animator>(); }
    std::string state(int layer = 0) { return anim().currentStateName(layer); }
    // A component of the stage's object: its script, or another such as its speed control.
    template <class T>
    T& script() {
        return *player.find(at(""))->getComponent<T>();
    }

    // Taps a pick-up under the stage and closes the get-item panel it opens.
    bool take(const std::string& path) { return takeAt(at(path)); }
    bool give(int slotIndex, const std::string& path) {
        const bool ok = player.drag(slot(slotIndex), at(path));
        player.frames(1);
        return ok;
    }
    int held() { return static_cast<int>(manager().crntItemList.size()); }
    int heldId(int i) { return manager().crntItemList[static_cast<size_t>(i)]->itemID; }
    bool gameOverShown() const { return player.isActive("Panel/SafeArea/GameOverPanel"); }
    bool clearShown() const { return player.isActive("Panel/SafeArea/ClearPanel"); }

  private:
    int id_;
};

}  // namespace tricklet
