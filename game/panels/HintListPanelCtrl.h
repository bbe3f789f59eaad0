#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ReflectFwd.h"

namespace tricklet {

// The hint list, as far as the stage core opens it: it keeps the watched flags it was
// shown with and is shown or hidden. Its buttons belong to the hint-list work.
class HintListPanelCtrl : public Component {
public:
    static void reflect(Reflect<HintListPanelCtrl>& r);

    std::vector<bool> crntHintFlag;

    void showPanel(std::vector<bool> hintFlag);
    void hidePanel();
};

}  // namespace tricklet
