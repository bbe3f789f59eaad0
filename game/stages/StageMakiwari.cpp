/*
 * Runs a log-collecting puzzle built on a countdown. Tapping the tree plays its two drops, and
 * each log handed to girlStandBy lowers requiedMarutaNum until kClear is set. The sign and the
 * chopped pieces do not change with the drop; they follow when the two methods registered by name
 * are called.
 */
#include "game/stages/StageMakiwari.h"

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

namespace tricklet {

void StageMakiwari::reflect(Reflect<StageMakiwari>& r) {
    r.base<StageBase>();
    r.required("marutaList", &StageMakiwari::marutaList)
        .required("jijiMaruta", &StageMakiwari::jijiMaruta)
        .required("jijiNothing", &StageMakiwari::jijiNothing)
        .required("ki", &StageMakiwari::ki)
        .required("girlStandBy", &StageMakiwari::girlStandBy)
        .required("requiedMarutaNumText", &StageMakiwari::requiedMarutaNumText)
        .required("makiList", &StageMakiwari::makiList)
        .required("animator", &StageMakiwari::animator);
    r.call("RedisplayRequiedMarutaNum", &StageMakiwari::RedisplayRequiedMarutaNum)
        .call("DisplayChoppedmaki", &StageMakiwari::DisplayChoppedmaki);
    r.sets(kMarutaDrop1, kMarutaDrop2, kMaruta, kClear, kMarutaJiji);
}

void StageMakiwari::start() {
    // The callback shows jijiNothing once the log has been picked up.
    pickUp(jijiMaruta, IdMarutaJiji, [this] { jijiNothing->setActive(true); });
    for (const auto& maruta : marutaList) pickUp(maruta, IdMaruta);
    onTap(ki, [this] { shakeTree(); });
    onDrop(girlStandBy, IdMaruta, [this] { giveMaruta(); });
    onDrop(girlStandBy, IdMarutaJiji, [this] {
        consumeDraggedItem();
        set(kMarutaJiji);
    });
}

// Two batches, then the tree has nothing left to give and no longer takes taps.
void StageMakiwari::shakeTree() {
    if (!marutaDropped) {
        set(kMarutaDrop1);
        // Makes the next tap take the second path, which ends the tree's use.
        marutaDropped = true;
        return;
    }
    set(kMarutaDrop2);
    // The lambda calls itself, so it needs a named std::function to capture. Capturing by
    // reference holds because the walk finishes before this method returns.
    std::function<void(GameObject&)> inert = [&inert](GameObject& object) {
        for (auto* image : object.getComponents<Image>()) image->raycastTarget = false;
        // An inactive child is skipped with everything below it and keeps its raycast setting.
        for (const auto& child : object.children())
            if (child->activeSelf()) inert(*child);
    };
    inert(ki->gameObject());
}

void StageMakiwari::giveMaruta() {
    consumeDraggedItem();
    // Starting from 5, the first four logs leave 4 to 1 and set kMaruta; the fifth leaves 0 and
    // sets kClear.
    --requiedMarutaNum;
    set(requiedMarutaNum <= 0 ? kClear : kMaruta);
}

void StageMakiwari::RedisplayRequiedMarutaNum() {
    requiedMarutaNumText->text = std::to_string(requiedMarutaNum);
}

// Shows the first piece still hidden, so each call adds one in list order; once all are visible a
// call does nothing.
void StageMakiwari::DisplayChoppedmaki() {
    for (const auto& maki : makiList) {
        if (maki->activeSelf()) continue;
        maki->setActive(true);
        return;
    }
}

}  // namespace tricklet
