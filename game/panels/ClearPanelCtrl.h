#pragma once
#include "engine/core/Component.h"
#include "engine/data/ReflectFwd.h"

namespace tricklet {

// The clear panel. Here only as far as the stage core opens and closes it; its buttons,
// captions, sounds, ads and review request belong to the result-panel work.
class ClearPanelCtrl : public Component {
public:
    static void reflect(Reflect<ClearPanelCtrl>& r);
    void showPanel(bool isClearFirstTime);
    void hidePanel();
    void setPanel(bool isOn, bool isClearFirstTime, bool isCompFirstTime);
};

}  // namespace tricklet
