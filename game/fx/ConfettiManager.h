#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/ReflectFwd.h"

namespace tricklet {

// A burst of paper pieces, copied from a template and dropped from the top of the view,
// started on the first frame the manager is on (each time its panel opens).
class ConfettiManager : public Component {
  public:
    static void reflect(Reflect<ConfettiManager>& r);

    static constexpr int kPieces = 50;
    static constexpr float kInterval = 0.02f;
    static constexpr float kStartHeight = 5;

    Ref<GameObject> kamiTemplate;  // "Kami": an image with a Kami component, kept switched off
    Ref<GameObject> canvas;        // the pieces' parent

    // Where piece column `k` (-4 to 4) starts, in world x: one world unit apart where the
    // view is wide enough to show all nine, else spread evenly across the view.
    static float columnX(int k);

  protected:
    void onEnable() override;

  private:
    Routine burst();
};

}  // namespace tricklet
