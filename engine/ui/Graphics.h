#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/ReflectFwd.h"
#include "engine/reactive/Subject.h"
#include "engine/ui/PointerHandlers.h"

namespace tricklet {

// The root of a UI tree. A root canvas is the 1080x1920 portrait screen, 192 canvas units
// to a world unit; a nested canvas with `overrideSorting` draws at its own sort order.
class Canvas : public Component {
  public:
    static constexpr float kWidth = 1080, kHeight = 1920, kUnitsPerWorldUnit = 192;
    int sortOrder = 0;
    bool overrideSorting = false;
    static void reflect(Reflect<Canvas>& r);

  protected:
    void attached() override;
};

// Multiplies the alpha of everything below it; can stop touches and buttons below it.
class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
    bool ignoreParentGroups = false;
    static void reflect(Reflect<CanvasGroup>& r);
};

// Something drawn in a rectangle that may catch touches.
class Graphic : public Component {
  public:
    Color color = Color::white();
    bool raycastTarget = true;
    static void reflect(Reflect<Graphic>& r);

  protected:
    Graphic() = default;  // only its kinds (Image, RawImage, Text) are placed
};

// A sprite: "icon:NAME" (an icon of the icon set) or "art:PATH" (our own art).
class Image : public Graphic {
  public:
    std::string sprite;
    bool preserveAspect = false;
    static void reflect(Reflect<Image>& r);
};

// A picture that arrives at run time (a downloaded banner), by texture name.
class RawImage : public Graphic {
  public:
    std::string texture;
    Rect uvRect{0, 0, 1, 1};
    static void reflect(Reflect<RawImage>& r);
};

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }
    std::string text;
    std::string font = "default";
    int fontSize = 40;
    float lineSpacing = 1;
    TextAlign alignment = TextAlign::UpperLeft;
    static void reflect(Reflect<Text>& r);
};

// A tappable control. `OnClick` fires on a tap while the button and every canvas group
// above it are interactable.
class Button : public Component,
               public IPointerClickHandler,
               public IPointerDownHandler,
               public IPointerUpHandler {
  public:
    bool interactable = true;
    static void reflect(Reflect<Button>& r);

    Stream<> OnClick() const { return onClick_.stream(); }
    bool isInteractable() const;
    bool isPressed() const { return pressed_; }
    // Fires the tap as a finger would (used by scripts that press a button for the player).
    void click();

    void onPointerClick(const PointerEvent& e) override;
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

  protected:
    void onDisable() override { pressed_ = false; }

  private:
    Subject<> onClick_;
    bool pressed_ = false;
};

}  // namespace tricklet
