#pragma once
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/data/ReflectFwd.h"
#include "engine/reactive/Subject.h"
#include "game/core/DirType.h"
#include "game/core/ItemId.h"
#include "game/core/RoomObjBtnCtrl.h"

namespace tricklet {

// The base of every stage script: its rooms, and the operations the stage's animations call
// by name to report back (animDone, playSE, stageClear, gameOver, ...).
class StageBase : public Component {
  public:
    static void reflect(Reflect<StageBase>& r);

    Ref<RectTransform> thisRT;
    std::vector<Ref<RectTransform>> rooms;
    int initRoomIndex = 0;
    int crntRoomIndex = 0;
    // The animator that plays the stage's animations ("animator" in the scene). A script
    // that cannot work without it registers it again as required.
    Ref<Animator> animator;

    Stream<std::string> OnAnimDone() const { return OnAnimDoneSbj.stream(); }

    // Back to the initial room; overrides restore their own state first, then call this.
    virtual void resetStage();

    void stageClear();
    void gameOver(int gameOverID);
    // Lowers the stage manager's overlay, then tells the script which animation finished.
    void animDone(std::string name);
    void playSE(std::string soundID);
    void changeNextRoom();
    void Event(std::string message);

  protected:
    void awake() override;

    // The steps every stage is written in. Handlers are subscribed for the stage's life.

    // A tap on `object` puts `item` into the bar; only if it fits does the object hide and
    // `then` run. A full bar leaves the object to be tapped again later.
    void pickUp(const Ref<RoomObjBtnCtrl>& object, ItemId item, std::function<void()> then = {});
    // A drop of `item` on `target` runs `then`; any other item (or none) is ignored and
    // stays in the bar. `then` usually plays a sound and consumes the item.
    void onDrop(const Ref<RoomObjBtnCtrl>& target, ItemId item, std::function<void()> then);
    // A tap on `object` runs `then`.
    void onTap(const Ref<RoomObjBtnCtrl>& object, std::function<void()> then);
    // The item being dragged is used up.
    void consumeDraggedItem();
    // Whether the finger is dragging `item` right now.
    bool isDragging(ItemId item) const;
    // Whether the finger is dragging any item at all (a drop can come with none).
    bool isDraggingAny() const;
    // The name of the item being dragged, for log lines; empty when there is none.
    std::string draggedItemName() const;
    // Whether the player has completed the stage with this ID (stored progress).
    bool isStageComplete(int stageID) const;
    // Puts an item into the bar; false (and the full-bar message) when five are held.
    bool addItem(ItemId item);
    void changeRoom(DirType dir);
    // Raises the stage screen's overlay: touches wait until the next animDone lowers it.
    void lockTouches();
    // Parameters of the stage's animator, by the handles the script declares and
    // registers (r.sets): setting one it did not register logs an error.
    void set(Trigger p);
    void set(Bool p, bool value);
    void set(Int p, int value);
    void set(Float p, float value);

  private:
    bool declares(std::string_view parameter, ParameterType type);
    Subject<std::string> OnAnimDoneSbj;
    std::set<std::string> unregistered_;  // handles already reported
};

}  // namespace tricklet
