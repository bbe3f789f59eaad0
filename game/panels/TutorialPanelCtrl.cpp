/*
 * Runs the how-to-play panel as a stop-and-go animation. PauseAnimation sets the animator's speed
 * to 0 and lights the next button; a press on that button leads to ResumeAnimation, which sets the
 * speed back to 1 and dims it. The replay and dismiss buttons record the tutorial as done in the
 * preferences, while the close button only hides the panel. Closing goes through hidePanel, which
 * on stage 0 also schedules the tap hint.
 */
#include "game/panels/TutorialPanelCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/ButtonLook.h"
#include "game/core/ProgressKeys.h"
#include "game/core/StageManager.h"
#include "game/flow/AdCalls.h"

namespace tricklet {

void TutorialPanelCtrl::reflect(Reflect<TutorialPanelCtrl>& r) {
    r.field("tutoAnim", &TutorialPanelCtrl::tutoAnim)
        .field("againBtn", &TutorialPanelCtrl::againBtn)
        .field("onBtn", &TutorialPanelCtrl::onBtn)
        .field("closeBtn", &TutorialPanelCtrl::closeBtn)
        .field("nextBtn", &TutorialPanelCtrl::nextBtn)
        .field("Stage0TapTutoObj", &TutorialPanelCtrl::Stage0TapTutoObj);
    r.call("showPanel", &TutorialPanelCtrl::showPanel)
        .call("hidePanel", &TutorialPanelCtrl::hidePanel)
        .call("ShowStage0TapTuto", &TutorialPanelCtrl::ShowStage0TapTuto)
        .call("PauseAnimation", &TutorialPanelCtrl::PauseAnimation)
        .call("ResumeAnimation", &TutorialPanelCtrl::ResumeAnimation);
    r.sets(kAgain);
}

void TutorialPanelCtrl::start() {
    if (againBtn)
        againBtn->OnClick().subscribe(*this, [this] {
            playUiSE("btn");
            // Saved at the press, not at the end of the replay: the close button shown below does
            // not write this key, so a player who leaves the second run early still counts as
            // done.
            PlayerPrefs::setInt(ProgressKeys::kTutorialDone, 1);
            if (tutoAnim) tutoAnim->set(kAgain);
            setNextLive(false);
            if (closeBtn) closeBtn->gameObject().setActive(true);
        });
    if (onBtn)
        onBtn->OnClick().subscribe(*this, [this] {
            playUiSE("btn");
            PlayerPrefs::setInt(ProgressKeys::kTutorialDone, 1);
            hidePanel();
        });
    if (closeBtn)
        closeBtn->OnClick().subscribe(*this, [this] {
            playUiSE("btn");
            hidePanel();
        });
    if (nextBtn)
        nextBtn->OnClick().subscribe(*this, [this] {
            playUiSE("btn");
            ResumeAnimation();
        });
}

void TutorialPanelCtrl::onEnable() {
    // The sequence plays from its start whenever the panel comes up.
    setNextLive(false);
}

// "Next" does nothing while a page plays, so it looks it: dimmed until the page stops.
void TutorialPanelCtrl::setNextLive(bool live) {
    if (nextBtn) setButtonLive(*nextBtn, live);
}

void TutorialPanelCtrl::showPanel() {
    gameObject().setActive(true);
}

void TutorialPanelCtrl::hidePanel() {
    gameObject().setActive(false);
    // The tap hint waits on the closed panel; the call dies with the scene.
    if (StageManager::HasInstance() && StageManager::Instance()->CrntStageID() == 0)
        invoke("ShowStage0TapTuto", 3);
}

// hidePanel asks for this method by the string registered in reflect, so the two strings have to
// stay the same.
void TutorialPanelCtrl::ShowStage0TapTuto() {
    if (Stage0TapTutoObj) Stage0TapTutoObj->setActive(true);
}

// Speed 0 holds the sequence where it is instead of ending it, so ResumeAnimation carries on from
// the same point.
void TutorialPanelCtrl::PauseAnimation() {
    if (tutoAnim) tutoAnim->speed = 0;
    setNextLive(true);
}

void TutorialPanelCtrl::ResumeAnimation() {
    if (tutoAnim) tutoAnim->speed = 1;
    setNextLive(false);
}

}  // namespace tricklet
