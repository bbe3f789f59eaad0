/*
 * Drives a picture puzzle through animator triggers, with the ball as the one item. Each boy
 * reacts differently to a tap and to the ball, while the decoy spots only set their own trigger.
 * Hearts are not taken in the tap handlers: ReduceHeart() is registered by name and removes one
 * per call.
 */
#include "game/stages/StageMachigaisagashi.h"

#include <array>

#include "engine/core/Debug.h"
#include "engine/data/Reflect.h"

namespace tricklet {

void StageMachigaisagashi::reflect(Reflect<StageMachigaisagashi>& r) {
    r.base<StageBase>();
    r.required("heartList", &StageMachigaisagashi::heartList)
        .required("ball", &StageMachigaisagashi::ball)
        .required("boyUpAho", &StageMachigaisagashi::boyUpAho)
        .required("boyBottomNekorobi", &StageMachigaisagashi::boyBottomNekorobi)
        .required("boyKobu", &StageMachigaisagashi::boyKobu)
        .required("dummyCollider", &StageMachigaisagashi::dummyCollider)
        .required("animator", &StageMachigaisagashi::animator);
    r.call("ReduceHeart", &StageMachigaisagashi::ReduceHeart);
    r.sets(kClear, kBoyUpAho, kBallDodge, kBoyBottomNekorobi, kBallHit, kGameover)
        .sets(kCloudUpLeft, kCloudUpRight, kTreeUp, kHouseUp, kRoadUp)
        .sets(kCloudBottomLeft, kCloudBottomRight, kTreeBottom, kHouseBottom, kRoadBottom);
}

void StageMachigaisagashi::start() {
    pickUp(ball, IdBall);
    // The same tap has two outcomes, decided by whether boyKobu is active at that moment.
    onTap(boyUpAho, [this] { set(boyKobu->activeSelf() ? kClear : kBoyUpAho); });
    onDrop(boyUpAho, IdBall, [this] {
        consumeDraggedItem();
        set(kBallDodge);
    });
    onTap(boyBottomNekorobi, [this] { set(kBoyBottomNekorobi); });
    onDrop(boyBottomNekorobi, IdBall, [this] {
        consumeDraggedItem();
        set(kBallHit);
    });
    // Pairing is by position, so this order has to match the order of dummyCollider in the scene.
    const std::array<Trigger, kDecoyCount> decoys{
        kCloudUpLeft,     kCloudUpRight,     kTreeUp,     kHouseUp,     kRoadUp,
        kCloudBottomLeft, kCloudBottomRight, kTreeBottom, kHouseBottom, kRoadBottom};
    if (dummyCollider.size() != decoys.size())
        Debug::logError(name() + ": dummyCollider holds " + std::to_string(dummyCollider.size()) +
                        " spots, not " + std::to_string(kDecoyCount));
    // Stops at the shorter list: with 8 spots the last two triggers go unused, with 12 the last
    // two spots get no handler.
    for (size_t i = 0; i < dummyCollider.size() && i < decoys.size(); ++i)
        onTap(dummyCollider[i], [this, trigger = decoys[i]] { set(trigger); });
}

void StageMachigaisagashi::ReduceHeart() {
    // A call after the last heart ends here, so kGameover is not set again.
    if (heartList.empty()) return;
    // Copied before pop_back(), which would leave a reference to the last element dangling.
    Ref<GameObject> last = heartList.back();
    heartList.pop_back();
    if (last) destroy(last.get());
    if (heartList.empty()) set(kGameover);
}

}  // namespace tricklet
