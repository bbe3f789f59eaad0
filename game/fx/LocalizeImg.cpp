/*
 * Swaps an Image's picture once, at start, by the device language: Japanese is recognised by the
 * language's name, Chinese by textLanguage(). In any other language both picture and size stay as
 * they were.
 */
#include "game/fx/LocalizeImg.h"

#include <cstring>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/data/Reflect.h"
#include "engine/render/SpriteSource.h"
#include "engine/ui/Graphics.h"
#include "game/core/LanguageRule.h"

namespace tricklet {

void LocalizeImg::reflect(Reflect<LocalizeImg>& r) {
    r.field("ImageJP", &LocalizeImg::ImageJP)
        .field("ImageZH", &LocalizeImg::ImageZH)
        .field("SetNS", &LocalizeImg::SetNS);
}

namespace {
void setNativeSize(Image& img) {
    // When no native size is found for the sprite, the current size stays.
    if (auto size = SpriteSource::nativeSizeOf(img.sprite)) img.rectTransform().setSize(*size);
}
}  // namespace

void LocalizeImg::start() {
    Image* img = gameObject().getComponent<Image>();
    if (!img) {
        Debug::log("LocalizeImg: " + gameObject().path() + " has no Image");
        return;
    }
    const SystemLanguage lang = Application::systemLanguage();
    if (std::strcmp(toString(lang), "Japanese") == 0) {
        // Deliberately without a presence test: an empty ImageJP leaves the image blank.
        img->sprite = ImageJP;
        if (SetNS) setNativeSize(*img);
    }
    if (textLanguage(lang) == TextLanguage::Chinese) {
        // An empty ImageZH keeps the present picture, and SetNS still fits the image to it.
        if (!ImageZH.empty()) img->sprite = ImageZH;
        if (SetNS) setNativeSize(*img);
    }
}

}  // namespace tricklet
