/*
 * Ties the practice stage's objects to scene data and, on start, wires them up as pickups, a drop
 * target and a tap target. The door and lever handlers report no ending themselves: each ends by
 * setting an animator trigger.
 */
#include "tests/support/StageFixture.h"

#include "engine/data/Reflect.h"
#include "game/core/StageManager.h"

namespace tricklet {

TRICKLET_REGISTER(StageFixture);

void StageFixture::reflect(Reflect<StageFixture>& r) {
    r.base<StageBase>();
    r.field("rope", &StageFixture::rope)
        .field("key", &StageFixture::key)
        .field("broom", &StageFixture::broom)
        .field("ball", &StageFixture::ball)
        .field("bait", &StageFixture::bait)
        .field("bat", &StageFixture::bat)
        .field("door", &StageFixture::door)
        .field("lever", &StageFixture::lever)
        .required("animator", &StageFixture::animator);
    // The content check compares these declared triggers with the stage's animators, so one newly
    // set in start() belongs here too.
    r.sets(kOpenDoor, kFall);
}

void StageFixture::start() {
    // A full bar leaves a thing where it is, to be picked up later.
    pickUp(rope, IdRope);
    pickUp(key, IdKey);
    pickUp(broom, IdHouki);
    pickUp(ball, IdBowl);
    pickUp(bait, IdEsa);
    pickUp(bat, IdBat);
    onDrop(door, IdKey, [this] {
        playSE("openlocker");
        consumeDraggedItem();
        // Without a stage manager only the overlay is skipped; the door still opens.
        if (auto* manager = StageManager::Instance()) manager->setOverlayPanel(true);
        set(kOpenDoor);
    });
    onTap(lever, [this] {
        playSE("btn");
        lever->hide();
        set(kFall);
    });
}

}  // namespace tricklet
