#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/data/ReflectFwd.h"
#include "engine/ui/Graphics.h"

namespace tricklet {

// Scene glue: a tap on the button of this object calls an operation by name on the
// components of `target` (this object when empty), as a scene binds the title's start
// button to Title.PushStartButton.
class ButtonCall : public Component {
  public:
    static void reflect(Reflect<ButtonCall>& r);

    Ref<GameObject> target;
    std::string call;

  protected:
    void start() override;
};

// Scene glue: each time this object is shown, calls an operation by name on its own
// components once the code that showed it has returned (a result panel's ad step).
class EnableCall : public Component {
  public:
    static void reflect(Reflect<EnableCall>& r);

    std::string call;

  protected:
    void onEnable() override;
};

// Schedules `operation` (one without arguments) on every component of `object` that
// declares it, `delay` seconds from now; false (with an error line) when none does.
bool invokeOnObject(GameObject& object, const std::string& operation, float delay);
// The same, at once.
bool callOnObject(GameObject& object, const std::string& operation);

}  // namespace tricklet
