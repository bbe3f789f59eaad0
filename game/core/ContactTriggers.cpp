/*
 * Turns 2D trigger contacts into animator triggers for finish lines and pits.
 */
#include "game/core/ContactTriggers.h"

#include "engine/core/RectTransform.h"
#include "engine/data/Reflect.h"

namespace tricklet {

void goal::reflect(Reflect<goal>& r) {
    r.required("animator", &goal::animator);
    r.setsOn(kGoal, &goal::animator, "animator");
}

void goal::onTriggerEnter2D(Collider2D&) {
    if (animator) animator->set(kGoal);
}

void hole::reflect(Reflect<hole>& r) {
    r.required("animator", &hole::animator).required("holeAnim", &hole::holeAnim);
    r.setsOn(kHole, &hole::animator, "animator");
}

void hole::onTriggerEnter2D(Collider2D&) {
    if (animator) animator->set(kHole);
    // Takes the pit's own position, not the touching collider's, so pits sharing one holeAnim each
    // play it in their own place.
    if (holeAnim) holeAnim->rectTransform().setPosition(rectTransform().position());
}

}  // namespace tricklet
