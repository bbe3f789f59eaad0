#pragma once
#include "engine/core/Component.h"
#include "engine/data/ReflectFwd.h"

namespace tricklet {

// The stage-select panel, as far as the stage core opens it: shown and hidden. Its stage
// buttons, completion rate and banner belong to the stage-select work.
class StageSelectPanelCtrl : public Component {
public:
    static void reflect(Reflect<StageSelectPanelCtrl>& r);
    void showPanel();
    void hidePanel();
};

}  // namespace tricklet
