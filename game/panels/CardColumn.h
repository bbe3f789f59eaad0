#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/ReflectFwd.h"

namespace tricklet {

class GameObject;

// A result card's column of buttons, laid out by what shows: the shown items stack down from
// where the first one stands in the data, `gap` apart, and the card's bottom edge follows to
// `margin` below the last of them (its top edge stays). A panel that hides a button (the last
// stage has no next one, a scene of its own no stage select) closes up instead of keeping an
// empty slot. It lays the column out as the panel shows; a panel that changes what shows
// after that calls layout() again.
class CardColumn : public Component {
  public:
    static void reflect(Reflect<CardColumn>& r);

    Ref<GameObject> card;
    std::vector<Ref<GameObject>> items;  // top to bottom
    float gap = 20;
    float margin = 60;

    void layout();

  protected:
    void awake() override;
    void onEnable() override;

  private:
    float top_ = 0, cardTop_ = 0;
    bool measured_ = false;
    void measure();
};

}  // namespace tricklet
