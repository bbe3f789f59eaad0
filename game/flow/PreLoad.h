#pragma once
#include "engine/core/Component.h"
#include "engine/data/ReflectFwd.h"

namespace tricklet {

// The start-up scene's one job: its managers have come to life, so go to the title, or
// (for a run started on a given stage) straight into that stage through the usual
// transition, so that every button of the stage works as in normal play.
class PreLoad : public Component {
  public:
    static void reflect(Reflect<PreLoad>& r);

    // The screen the start-up goes on to, unless it starts on a stage.
    static constexpr const char* kTitle = "Title";

    // The next start-up goes to this stage instead of the title (once).
    static void startOnStage(int stageID);
    // True from startOnStage until that stage is on screen and takes touches.
    static bool stageStarting();

  protected:
    void start() override;
};

}  // namespace tricklet
