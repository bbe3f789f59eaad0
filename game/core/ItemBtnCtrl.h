/*
 * Declares an inventory slot that holds one item or none and hands pointer input on as streams, so
 * that the subscribers decide what a click, a drag or a drop leads to. setItemBtn fills the slot
 * and initItemBtn empties it; the click and drag handlers look at thisItem before they report.
 */
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/data/ReflectFwd.h"
#include "engine/reactive/Subject.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/PointerHandlers.h"
#include "game/core/Item.h"

namespace tricklet {

// One slot of the inventory bar: shows an item, and is where a drag of it starts.
class ItemBtnCtrl : public Component,
                    public IPointerClickHandler,
                    public IBeginDragHandler,
                    public IDragHandler,
                    public IEndDragHandler,
                    public IDropHandler {
  public:
    static void reflect(Reflect<ItemBtnCtrl>& r);

    // Takes the item's rotation and slot scale in setItemBtn; emptying the slot leaves both as
    // they were.
    Ref<RectTransform> thisRT;
    std::string itemName;
    Ref<Image> itemImg;
    // The highlight shown while the slot's item is selected by a tap.
    Ref<GameObject> selectedImg;
    // Null while the slot is empty.
    ItemPtr thisItem;

    Stream<> OnClick() const { return onClickSbj.stream(); }
    // The beginning and the moves of a drag carry the pointer's world position; its end and a drop
    // carry no value.
    Stream<Vec2> OnBeginDragItem() const { return onBeginDragSbj.stream(); }
    Stream<Vec2> OnDragItem() const { return onDragSbj.stream(); }
    Stream<> OnEndDragItem() const { return onEndDragSbj.stream(); }
    Stream<> OnDropItem() const { return onDropSbj.stream(); }

    void initItemBtn();
    void setItemBtn(ItemPtr item);
    void setSelected(bool isSelected);

    void onPointerClick(const PointerEvent& e) override;
    void onBeginDrag(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onEndDrag(const PointerEvent& e) override;
    void onDrop(const PointerEvent& e) override;

  private:
    // Makes the picture white with alpha a, so a tint set on it elsewhere is replaced.
    void setItemAlpha(float a);

    Subject<> onClickSbj;
    Subject<Vec2> onBeginDragSbj;
    Subject<Vec2> onDragSbj;
    Subject<> onEndDragSbj;
    Subject<> onDropSbj;
};

}  // namespace tricklet
