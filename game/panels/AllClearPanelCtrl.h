#pragma once
#include "engine/core/Component.h"
#include "engine/data/ReflectFwd.h"

namespace tricklet {

// The all-clear panel, as far as the stage core reaches it: shown and hidden. Its sound
// and button belong to the result-panel work.
class AllClearPanelCtrl : public Component {
public:
    static void reflect(Reflect<AllClearPanelCtrl>& r);
    void showPanel();
    void hidePanel();
};

}  // namespace tricklet
