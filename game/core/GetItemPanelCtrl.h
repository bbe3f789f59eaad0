#pragma once
#include "engine/core/Component.h"
#include "engine/data/ReflectFwd.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/ui/Graphics.h"
#include "game/core/Item.h"

namespace tricklet {

// The panel that shows the item just picked up, until the player closes it.
class GetItemPanelCtrl : public Component {
  public:
    static void reflect(Reflect<GetItemPanelCtrl>& r);

    Ref<Button> closeBtn;
    Ref<Image> itemImg;
    // True while the panel is open; a subscriber hears the current value at once.
    ReactiveProperty<bool> isShowing{false};

    void showPanel(const ItemPtr& item);
    void hidePanel();

  protected:
    void start() override;
};

}  // namespace tricklet
