/*
 * Replaces a Text's settings with those for the device language, once, in awake(). The language
 * picks one of two sets of fields, and apply() copies over the values that are filled in, each on
 * its own, so a translation can change just the font size and keep the rest. English changes
 * nothing.
 */
#include "game/fx/LocalizeUGUIText.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Graphics.h"
#include "game/core/LanguageRule.h"

namespace tricklet {

void LocalizeUGUIText::reflect(Reflect<LocalizeUGUIText>& r) {
    r.field("japaneseText", &LocalizeUGUIText::japaneseText)
        .field("japaneseFont", &LocalizeUGUIText::japaneseFont)
        .field("japaneseFontSize", &LocalizeUGUIText::japaneseFontSize)
        .field("japaneseLineSpacing", &LocalizeUGUIText::japaneseLineSpacing)
        .field("japaneseMargin", &LocalizeUGUIText::japaneseMargin)
        .field("chineseText", &LocalizeUGUIText::chineseText)
        .field("chineseFont", &LocalizeUGUIText::chineseFont)
        .field("chineseFontSize", &LocalizeUGUIText::chineseFontSize)
        .field("chineseLineSpacing", &LocalizeUGUIText::chineseLineSpacing)
        .field("chineseMargin", &LocalizeUGUIText::chineseMargin);
}

namespace {
// Zero and empty mean "not set", so this can't be used to blank a text or to set a spacing of 0.
void apply(Text& t, const std::string& text, const std::string& font, int size, float spacing,
           float margin) {
    if (!text.empty()) t.text = text;
    if (size != 0) t.fontSize = size;
    if (!font.empty()) t.font = font;
    if (spacing != 0) t.lineSpacing = spacing;
    // An offset, not a position: y 3 with a margin of -0.5 becomes 2.5. A second call would move
    // the text again, so apply() must run once per object.
    if (margin != 0) {
        RectTransform& rt = t.rectTransform();
        Vec2 p = rt.position();
        p.y += margin;
        rt.setPosition(p);
    }
}
}  // namespace

void LocalizeUGUIText::awake() {
    Text* t = gameObject().getComponent<Text>();
    if (!t) {
        Debug::log("LocalizeUGUIText: " + gameObject().path() + " has no Text");
        return;
    }
    switch (textLanguage()) {
        case TextLanguage::Japanese:
            apply(*t, japaneseText, japaneseFont, japaneseFontSize, japaneseLineSpacing,
                  japaneseMargin);
            break;
        case TextLanguage::Chinese:
            apply(*t, chineseText, chineseFont, chineseFontSize, chineseLineSpacing, chineseMargin);
            break;
        case TextLanguage::English:
            break;
    }
}

}  // namespace tricklet
