#include "game/fx/ConfettiManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Reflect.h"
#include "engine/ui/EventSystem.h"
#include "game/fx/Kami.h"

namespace tricklet {

void ConfettiManager::reflect(Reflect<ConfettiManager>& r) {
    r.required("Kami", &ConfettiManager::kamiTemplate).required("canvas", &ConfettiManager::canvas);
}

float ConfettiManager::columnX(int k) {
    const float halfWidth = Camera::viewportToWorldPoint({1, 0}).x;
    // Half a column's margin each side keeps the outer pieces on screen.
    const float step = std::min(1.f, halfWidth / 4.5f);
    return static_cast<float>(k) * step;
}

void ConfettiManager::onEnable() {
    // A panel opens again in the same scene (retrying a stage reloads it, but the all-clear
    // panel can be shown twice): each opening is a new burst.
    startRoutine(burst());
}

Routine ConfettiManager::burst() {
    if (!kamiTemplate || !canvas || !kamiTemplate->getComponent<Kami>()) {
        Debug::log("ConfettiManager: " + gameObject().path() + " has no paper template");
        co_return;
    }
    // Piece i is due i * 0.02 s after the start: at 60 frames a second that is more than
    // one piece on some frames, so the burst lasts the same at any frame rate.
    const double start = Time::time();
    for (int i = 0; i < kPieces; ++i) {
        const double due = start + i * static_cast<double>(kInterval);
        if (Time::time() < due) {
            auto wait = seconds(static_cast<float>(due - Time::time()));
            co_await wait;
        }
        if (!kamiTemplate || !canvas) co_return;
        GameObject* piece = instantiate(*kamiTemplate, canvas.get());
        if (!piece) co_return;
        piece->rectTransform().setPosition({columnX(Random::range(-4, 5)), kStartHeight});
        piece->setActive(true);
    }
}

}  // namespace tricklet
