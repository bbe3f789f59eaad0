/*
 * Registers the fields that content may set on the UI components, sizes root canvases and decides
 * when a button fires. Taps from the event system and presses from scripts both end in
 * Button::click(), which checks the button and the canvas groups above it at that moment.
 */
#include "engine/ui/Graphics.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/data/Reflect.h"

namespace tricklet {

// Alignments are written by name in content ("MiddleCenter").
template <>
struct FieldCodec<TextAlign> {
    using Parsed = TextAlign;
    // The order must match the TextAlign enumerators, because parse() casts the index of the name:
    // "MiddleCenter" is index 4.
    static constexpr const char* kNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                             "MiddleLeft", "MiddleCenter", "MiddleRight",
                                             "LowerLeft",  "LowerCenter",  "LowerRight"};
    static std::string kind() { return "an alignment such as \"MiddleCenter\""; }
    static bool parse(const Json& j, ParseContext&, TextAlign& out) {
        if (!j.is_string()) return false;
        // The bound must equal the number of names. The match is exact, including case, and an
        // unknown name leaves `out` untouched.
        for (int i = 0; i < 9; ++i)
            if (j.get<std::string>() == kNames[i]) {
                out = static_cast<TextAlign>(i);
                return true;
            }
        return false;
    }
    static void apply(TextAlign& d, const TextAlign& p, const InstanceContext&) { d = p; }
};

void Canvas::reflect(Reflect<Canvas>& r) {
    r.field("sortOrder", &Canvas::sortOrder).field("overrideSorting", &Canvas::overrideSorting);
}

void Canvas::attached() {
    // A nested canvas keeps the rectangle it was given; only a root is forced to the screen size.
    if (gameObject().parent()) return;
    auto& rt = rectTransform();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0.5f, 0.5f};
    rt.anchoredPosition = {0, 0};
    rt.sizeDelta = {kWidth, kHeight};
    // This scale makes the 1080x1920 root 5.625 by 10 world units.
    rt.localScale = {1 / kUnitsPerWorldUnit, 1 / kUnitsPerWorldUnit};
}

void CanvasGroup::reflect(Reflect<CanvasGroup>& r) {
    r.field("alpha", &CanvasGroup::alpha)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .field("interactable", &CanvasGroup::interactable)
        .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

void Graphic::reflect(Reflect<Graphic>& r) {
    r.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

void Image::reflect(Reflect<Image>& r) {
    r.base<Graphic>();
    r.field("sprite", &Image::sprite).field("preserveAspect", &Image::preserveAspect);
}

void RawImage::reflect(Reflect<RawImage>& r) {
    r.base<Graphic>();
    r.field("texture", &RawImage::texture);
}

void Text::reflect(Reflect<Text>& r) {
    r.base<Graphic>();
    r.field("text", &Text::text)
        .field("font", &Text::font)
        .field("fontSize", &Text::fontSize)
        .field("lineSpacing", &Text::lineSpacing)
        .field("alignment", &Text::alignment);
}

void Button::reflect(Reflect<Button>& r) {
    r.field("interactable", &Button::interactable);
    r.call("click", &Button::click);
}

bool Button::isInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    // The walk starts at the button's own object, so a group placed beside the button counts too.
    // Disabled groups have no say.
    for (const GameObject* o = &gameObject(); o; o = o->parent()) {
        if (auto* g = o->getComponent<CanvasGroup>(); g && g->isActiveAndEnabled()) {
            if (!g->interactable) return false;
            // Tested after the group's own flag: such a group can still block the button, but
            // those above it cannot.
            if (g->ignoreParentGroups) break;
        }
    }
    return true;
}

void Button::click() {
    if (isInteractable()) onClick_.onNext();
}

void Button::onPointerClick(const PointerEvent&) {
    click();
}
void Button::onPointerDown(const PointerEvent&) {
    // A press on a button that is not interactable never shows as pressed.
    pressed_ = isInteractable();
}
void Button::onPointerUp(const PointerEvent&) {
    // Cleared without a check, so a button that was made non-interactable during the press does
    // not stay pressed.
    pressed_ = false;
}

}  // namespace tricklet
