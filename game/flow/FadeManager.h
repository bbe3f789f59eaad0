#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RuntimeRef.h"
#include "engine/data/ReflectFwd.h"
#include "engine/ui/Graphics.h"

namespace tricklet {

// The one fade from the title into the main scene. Kept for the whole run; a second
// request while it runs is ignored, so a double tap on start loads the main scene once.
class FadeManager : public Component {
  public:
    static void reflect(Reflect<FadeManager>& r);

    static inline RuntimeRef<FadeManager> instance;
    static FadeManager* Instance();

    Ref<CanvasGroup> fadePanel;
    // The developer overlay with a button per scene; this build leaves it out.
    bool DebugMode = true;

    // Always leads to "Main"; the scene name is kept for the caller's sake.
    void LoadLevel(std::string scene, float interval);
    bool IsFading() const { return isFading; }

  protected:
    void awake() override;

  private:
    Routine transition(float interval);
    bool isFading = false;
};

}  // namespace tricklet
