/*
 * Reduces the system language to one of the three text languages and picks a text by it. localText
 * asks for the language at each call and keeps no copy of the answer.
 */
#include "game/core/LanguageRule.h"

namespace tricklet {

TextLanguage textLanguage(SystemLanguage lang) {
    switch (lang) {
        case SystemLanguage::Japanese:
            return TextLanguage::Japanese;
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::ChineseTraditional:
            return TextLanguage::Chinese;
        default:
            return TextLanguage::English;
    }
}

TextLanguage textLanguage() {
    return textLanguage(Application::systemLanguage());
}

// The result refers to one of the arguments, so when they are temporaries it must be copied before
// the calling expression ends.
const std::string& localText(const std::string& ja, const std::string& zh, const std::string& en) {
    switch (textLanguage()) {
        case TextLanguage::Japanese:
            return ja;
        case TextLanguage::Chinese:
            return zh;
        case TextLanguage::English:
            break;
    }
    return en;
}

}  // namespace tricklet
