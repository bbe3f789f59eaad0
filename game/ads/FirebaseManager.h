#pragma once
#include "engine/core/Component.h"
#include "engine/core/RuntimeRef.h"
#include "engine/data/ReflectFwd.h"

namespace tricklet {

// Carries the easy-mode switch and the two usage-reporting hooks. It reports to no
// service: the hooks are where reporting would attach. One instance lives for the run.
class FirebaseManager : public Component {
  public:
    static void reflect(Reflect<FirebaseManager>& r);

    static inline RuntimeRef<FirebaseManager> Instance;
    bool isEasyMode = false;

    void logStageClear(int stageID);
    void logStageComplete(int stageID);

  protected:
    void awake() override;
};

}  // namespace tricklet
