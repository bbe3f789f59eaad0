#pragma once
#include "engine/core/SingletonBehaviour.h"

namespace tricklet {

class StageSelectPanelCtrl;

// The persistent owner of the stage-select panel. Here only as far as the stage core needs
// it: it survives scene loads and holds `stageSelectPanel`; the fades and transitions
// belong to the scene-flow work.
class SystemUIManager : public SingletonBehaviour<SystemUIManager> {
public:
    static void reflect(Reflect<SystemUIManager>& r);

    Ref<StageSelectPanelCtrl> stageSelectPanel;

protected:
    void Init() override;
};

}  // namespace tricklet
