#pragma once
#include "engine/core/Component.h"
#include "engine/data/ReflectFwd.h"

namespace tricklet {

// Scene glue for a scene that holds a stage of its own (the locker variant's, the extra
// stage's; both are framed by scenes/shared/own_stage.json): no stage select leads into it,
// so once the scene is running it starts the first stage of its stage manager, unless
// something (a script's start-stage) has already started one.
class OwnStageStart : public Component {
  public:
    static void reflect(Reflect<OwnStageStart>& r);

  protected:
    void update() override;

  private:
    bool checked_ = false;
};

// The result panels' retry: the live stage again, through the start-up scene's fade, or, in
// a scene with a stage of its own (which has no such managers), by loading that scene afresh.
void retryLiveStage();

}  // namespace tricklet
