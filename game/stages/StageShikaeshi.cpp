/*
 * Plays an opening scroll after a delay, then lets the player choose among three hiding places.
 * Each choice sets its trigger and goes through hidden(), which restores the speed and stores a
 * played mark. start() reads that mark on a later play to offer the skip button, which speeds up
 * the opening through speedManager.
 */
#include "game/stages/StageShikaeshi.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/ProgressKeys.h"

namespace tricklet {

namespace {
constexpr int kStageID = 14;
constexpr const char* kNotYet = "NotYet";
constexpr const char* kPlayed = "Played";
}  // namespace

void StageShikaeshi::reflect(Reflect<StageShikaeshi>& r) {
    r.base<StageBase>();
    r.required("skipBtn", &StageShikaeshi::skipBtn)
        .required("gomibako", &StageShikaeshi::gomibako)
        .required("locker", &StageShikaeshi::locker)
        .required("kage", &StageShikaeshi::kage)
        .required("nezumi", &StageShikaeshi::nezumi)
        .required("animator", &StageShikaeshi::animator)
        .required("speedManager", &StageShikaeshi::speedManager);
    r.call("ChangeSpeed", &StageShikaeshi::ChangeSpeed)
        .call("ShikaeshiStagePlayed", &StageShikaeshi::ShikaeshiStagePlayed)
        .call("StartAnim", &StageShikaeshi::StartAnim);
    r.sets(kInitialScroll, kGomibako, kLocker, kKage, kNezumi);
}

void StageShikaeshi::resetStage() {
    // The mouse is only ever switched on here; an incomplete stage leaves it as the scene has it.
    if (isStageComplete(kStageID)) nezumi->setActive(true);
    StageBase::resetStage();
}

void StageShikaeshi::start() {
    // The string matches the name registered in reflect(), so the two must change together.
    invoke("StartAnim", 2.3f);
    // With nothing stored the default is kNotYet, and the button is not shown.
    if (PlayerPrefs::getString(ProgressKeys::kShikaeshiStagePlayed, kNotYet) == kPlayed)
        skipBtn->show();

    onTap(skipBtn, [this] {
        skipBtn->hide();
        speedManager->ChangeSpeed();
    });
    onTap(gomibako, [this] {
        set(kGomibako);
        hidden();
    });
    onTap(locker, [this] {
        set(kLocker);
        hidden();
    });
    // The one hiding place that sets two triggers.
    onTap(kage, [this] {
        set(kKage);
        set(kNezumi);
        hidden();
    });
}

// The ending a hiding place leads to plays at normal speed, whatever the opening left, and
// every pick stores the played mark again.
void StageShikaeshi::hidden() {
    speedManager->resetSpeed();
    ShikaeshiStagePlayed();
}

void StageShikaeshi::ChangeSpeed() {
    // speedManager->ChangeSpeed() also starts the fast-forward, so calling it at normal speed
    // would speed the game up. A scale of 1.0 differs by 0 and is left alone; 2.0 differs by 1 and
    // is switched back.
    if (std::fabs(Time::timeScale() - 1.0f) > 0.1f) speedManager->ChangeSpeed();
    skipBtn->hide();
}

void StageShikaeshi::ShikaeshiStagePlayed() {
    PlayerPrefs::setString(ProgressKeys::kShikaeshiStagePlayed, kPlayed);
    // Saved at once, so the mark does not wait for a later save.
    PlayerPrefs::save();
}

void StageShikaeshi::StartAnim() {
    set(kInitialScroll);
}

}  // namespace tricklet
