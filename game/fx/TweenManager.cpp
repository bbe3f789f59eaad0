/*
 * Makes objects hop, and remembers each running hop with the position it started from, so that a
 * repeated call can replace it without the object drifting upwards.
 */
#include "game/fx/TweenManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/RectTransform.h"
#include "engine/data/Reflect.h"

namespace tricklet {

void TweenManager::reflect(Reflect<TweenManager>& r) {
    r.base<SingletonBehaviour<TweenManager>>();
    r.field("jumpPow", &TweenManager::jumpPow).field("jumpDuration", &TweenManager::jumpDuration);
}

void TweenManager::JumpObject(GameObject* jumpObject) {
    if (!jumpObject) {
        Debug::log("TweenManager.JumpObject: no object to jump");
        return;
    }
    // Must come before the search: a finished hop left in the list would supply an old base and
    // pull back an object that has moved since.
    std::erase_if(jumps_, [](const Jump& j) { return !j.object || !j.tween.isActive(); });
    RectTransform& rect = jumpObject->rectTransform();
    Vec2 base = rect.localPosition();
    const auto running = std::find_if(jumps_.begin(), jumps_.end(),
                                      [&](const Jump& j) { return j.object == jumpObject; });
    if (running != jumps_.end()) {
        // Copied before erase() removes the entry.
        base = running->base;
        running->tween.kill();
        jumps_.erase(running);
    }
    Tween tween = Tween::localJump(rect, base, jumpPow, 1, jumpDuration, false);
    tween.setLink(*this);
    jumps_.push_back({Ref<GameObject>(jumpObject), base, tween});
}

}  // namespace tricklet
