#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/ReflectFwd.h"

namespace tricklet {

class RectTransform;

// Keeps its panel inside the device's safe area (clear of notches and rounded corners) by
// anchoring it to that area, every frame, so a turn of the device or a new cut-out report
// shows on the next frame.
class SafeArea : public Component {
  public:
    static void reflect(Reflect<SafeArea>& r);

    void ApplySafeArea();
    // The safe area in pixels, from the screen's lower-left corner.
    Rect GetSafeArea() const;

  protected:
    void awake() override;
    void update() override { ApplySafeArea(); }

  private:
    Ref<RectTransform> rectTransform_;
};

}  // namespace tricklet
