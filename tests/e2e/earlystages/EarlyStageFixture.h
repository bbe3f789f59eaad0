/*
 * Lets a test play one stage of the main scene by paths relative to that stage. Taps and drags go
 * through the player as real pointer input, while the animator, the item bar and the end panels
 * are read directly to see what came of them. The paths are built from the stage's object name,
 * which is fixed when the fixture is made.
 */
#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/ui/Graphics.h"
#include "game/core/Item.h"
#include "tests/e2e/stage0/MainSceneFixture.h"

namespace tricklet {

// One stage of the shipped main scene, played with real pointer input.
struct EarlyStage : MainScene {
    // Ids below 10 get a leading zero: 3 gives "Stage03", 13 gives "Stage13".
    explicit EarlyStage(int id) : name_((id < 10 ? "Stage0" : "Stage") + std::to_string(id)) {}

    std::string at(const std::string& path) const {
        // An empty path names the stage object itself, without a slash at the end, and anim()
        // relies on that.
        return screen("StageArea/" + name_ + (path.empty() ? "" : "/" + path));
    }
    bool shown(const std::string& path) { return player.isActive(at(path)); }
    Animator& anim() { return *player.find(at(""))->getComponent<Animator>(); }
    std::string state() { return anim().currentStateName(0); }
    // Taps a pick-up and closes the get-item panel it opens.
    bool take(const std::string& path) {
        if (!player.tap(at(path))) return false;
        player.frames(1);
        if (!player.isActive(screen("GetItemPanel"))) return false;
        return player.tap(screen("GetItemPanel/CloseBtn"));
    }
    bool give(int slotIndex, const std::string& path) {
        const bool ok = player.drag(slot(slotIndex), at(path));
        player.frames(1);
        return ok;
    }
    int held() { return static_cast<int>(manager().crntItemList.size()); }
    // The index isn't checked here, so i must be below held().
    int heldId(int i) { return manager().crntItemList[static_cast<size_t>(i)]->itemID; }
    bool gameOverShown() { return player.isActive("Panel/SafeArea/GameOverPanel"); }
    bool clearShown() { return player.isActive("Panel/SafeArea/ClearPanel"); }

  private:
    std::string name_;
};

}  // namespace tricklet
