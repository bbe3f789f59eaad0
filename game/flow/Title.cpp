#include "game/flow/Title.h"

#include "engine/core/SceneManager.h"
#include "engine/data/Reflect.h"
#include "game/core/StageManager.h"
#include "game/flow/CompleteRateText.h"
#include "game/flow/FadeManager.h"
#include "game/fx/AudioManager.h"

namespace tricklet {

void Title::reflect(Reflect<Title>& r) {
    r.field("CompText", &Title::CompText);
    r.call("PushStartButton", &Title::PushStartButton);
}

void Title::start() {
    if (CompText) CompText->text = completeRateText(GetCompleteRate());
}

void Title::update() {
    // Once the title's first picture is up, the main scene (with every stage) is parsed
    // on a thread while the player looks at it, so the start button finds it ready.
    if (++framesUp_ == 2) SceneManager::parseAhead("Main");
}

void Title::PushStartButton() {
    // The title has no stage manager: the sound player is asked directly.
    if (auto* audio = AudioManager::Instance()) audio->playSE("btn");
    if (auto* fade = FadeManager::Instance()) fade->LoadLevel("Main", 0.3f);
    Debug::log(std::to_string(GetCompleteRate()) + ":RATE");
}

int Title::GetCompleteRate() const {
    return StageManager::GetCompleteRate();
}

}  // namespace tricklet
