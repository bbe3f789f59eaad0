/*
 * Turns a click into a trigger on the referenced animator. A click on an inactive or disabled
 * component does nothing.
 */
#include "engine/anim/TapTrigger.h"

#include "engine/core/Debug.h"
#include "engine/data/Reflect.h"

namespace tricklet {

void TapTrigger::reflect(Reflect<TapTrigger>& r) {
    // The trigger field is tied to the animator field, which says whose parameter the name refers
    // to.
    r.field("animator", &TapTrigger::animator)
        .parameterField<Trigger>("trigger", &TapTrigger::trigger, &TapTrigger::animator,
                                 "animator");
}

void TapTrigger::onPointerClick(const PointerEvent&) {
    if (!isActiveAndEnabled()) return;
    // Without an animator the click is logged and dropped, so the reference below is never
    // followed when empty.
    if (!animator) {
        Debug::logf("TapTrigger on \"{}\": no animator to set \"{}\" on", gameObject().path(),
                    trigger);
        return;
    }
    Debug::logf("tap: {} sets trigger {}", gameObject().path(), trigger);
    animator->setTrigger(trigger);
}

}  // namespace tricklet
