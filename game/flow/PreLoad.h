#pragma once
#include "engine/core/Component.h"
#include "engine/data/ReflectFwd.h"

namespace tricklet {

// The start-up scene's one job: its managers have come to life, so go to the title.
class PreLoad : public Component {
  public:
    static void reflect(Reflect<PreLoad>& r);

  protected:
    void start() override;
};

}  // namespace tricklet
