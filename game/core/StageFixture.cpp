/*
 * Connects a small stage's objects to the live StageManager. Pickups go into its bar, the door
 * reads the item being dragged from it, and the animator receives a trigger for the door or the
 * fall. start() makes all the subscriptions; after that everything runs from taps and drops.
 */
#include "game/core/StageFixture.h"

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
        .field("animator", &StageFixture::animator);
    r.sets(kOpenDoor, kFall);
}

void StageFixture::pickUp(const Ref<RoomObjBtnCtrl>& obj, int itemID) {
    if (!obj) return;
    RoomObjBtnCtrl* target = obj.get();
    target->OnClick().subscribe(*this, [target, itemID] {
        // addItem comes first because its result decides whether the object hides: with five items
        // held and maxItemNum at 5, it returns false and the sixth thing stays tappable.
        auto* manager = StageManager::Instance();
        // A full bar leaves the thing where it is, to be picked up later.
        if (manager && manager->addItem(itemID)) target->hide();
    });
}

void StageFixture::start() {
    pickUp(rope, IdRope);
    pickUp(key, IdKey);
    pickUp(broom, IdHouki);
    pickUp(ball, IdBowl);
    pickUp(bait, IdEsa);
    pickUp(bat, IdBat);
    if (door)
        door->OnDropItem().subscribe(*this, [this] {
            auto* manager = StageManager::Instance();
            // A drop can arrive with nothing dragged, so the pointer is tested before its itemID.
            if (!manager || !manager->crntDragItem || manager->crntDragItem->itemID != IdKey)
                return;
            playSE("openlocker");
            manager->removeCrntItem();
            // Touches are held off before the door starts to move; animDone lowers the overlay
            // again.
            manager->setOverlayPanel(true);
            if (animator) animator->set(kOpenDoor);
        });
    if (lever)
        lever->OnClick().subscribe(*this, [this] {
            playSE("btn");
            lever->hide();
            if (animator) animator->set(kFall);
        });
}

}  // namespace tricklet
