/*
 * Steps the game's time scale through a list and puts it back to 1 when the object goes away.
 * changedTimeScale_ links the two: ChangeSpeed() sets it, and resetSpeed() acts only while it is
 * true.
 */
#include "game/fx/SpeedManager.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "game/core/LanguageRule.h"

namespace tricklet {

void SpeedManager::reflect(Reflect<SpeedManager>& r) {
    r.field("speed", &SpeedManager::speed).field("speedText", &SpeedManager::speedText);
}

void SpeedManager::awake() {
    Time::setTimeScale(1);
}

void SpeedManager::ChangeSpeed() {
    if (speed.empty()) {
        Debug::log(name() + ": SpeedManager has no speeds to change to");
        return;
    }
    // Counting comes first, so with {1, 2, 3} the presses give 2, 3, 1: entry 0 stands for the
    // starting speed.
    count += 1;
    const float scale = speed[static_cast<size_t>(count) % speed.size()];
    Time::setTimeScale(scale);
    changedTimeScale_ = std::fabs(scale - 1.0f) > 1e-6f;
    if (speedText) speedText->text = speedLabel(Time::timeScale());
}

std::string SpeedManager::speedLabel(float scale) {
    char number[32];
    // %g drops trailing zeros: 2 gives "2" and 1.5 gives "1.5".
    std::snprintf(number, sizeof number, "%g", static_cast<double>(scale));
    static const std::string ja = "倍速";
    static const std::string en = "x speed";
    return number + localText(ja, ja, en);
}

void SpeedManager::onDisable() {
    resetSpeed();
}

void SpeedManager::onDestroy() {
    resetSpeed();
}

void SpeedManager::resetSpeed() {
    if (!changedTimeScale_) return;
    // Cleared here so that onDisable() followed by onDestroy() resets just once.
    changedTimeScale_ = false;
    count = 0;
    Time::setTimeScale(1);
    if (speedText) speedText->text = speedLabel(1);
}

}  // namespace tricklet
