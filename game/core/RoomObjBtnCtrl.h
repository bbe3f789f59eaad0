#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/data/ReflectFwd.h"
#include "engine/reactive/Subject.h"
#include "engine/ui/PointerHandlers.h"

namespace tricklet {

// Something in a room that reacts to a tap, a press or an item dropped on it. The object
// also needs a graphic that catches touches.
class RoomObjBtnCtrl : public Component,
                       public IPointerClickHandler,
                       public IPointerDownHandler,
                       public IDropHandler {
  public:
    static void reflect(Reflect<RoomObjBtnCtrl>& r);

    std::string objName;

    Stream<> OnClick() const { return onClickSbj.stream(); }
    Stream<> OnDropItem() const { return onDropItemSbj.stream(); }
    Stream<> OnDown() const { return onDownSbj.stream(); }

    void show();
    void hide();
    // An item arrives as if dropped here (the tap-to-use way of using the selected item).
    void deliverDrop();

    void onPointerClick(const PointerEvent& e) override;
    void onPointerDown(const PointerEvent& e) override;
    void onDrop(const PointerEvent& e) override;

  private:
    Subject<> onClickSbj;
    Subject<> onDropItemSbj;
    Subject<> onDownSbj;
};

}  // namespace tricklet
