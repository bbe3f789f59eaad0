#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/ReflectFwd.h"

namespace tricklet {

class GameObject;

// The game-over panel, as far as the stage core opens it: shown or hidden, with the
// stage-complete badge when this ending completed the stage. Buttons, sound and ads
// belong to the result-panel work.
class GameOverPanelCtrl : public Component {
public:
    static void reflect(Reflect<GameOverPanelCtrl>& r);

    Ref<GameObject> completeWrap;

    void setPanel(bool isOn, bool isComplete);
    void showPanel();
    void hidePanel();
};

}  // namespace tricklet
