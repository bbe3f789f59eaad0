/*
 * Picks one of a hint's three texts by first reducing the system language to a table column; a
 * language without a case of its own reads English.
 */
#include "game/hints/HintLanguage.h"

#include "game/hints/HintData.h"

namespace tricklet {

TableLanguage tableLanguage(SystemLanguage lang) {
    switch (lang) {
        case SystemLanguage::Japanese:
            return TableLanguage::Ja;
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::ChineseTraditional:
            return TableLanguage::Zh;
        default:
            return TableLanguage::En;
    }
}

// The reference points into `hint`, so it is valid only while that record lives.
const std::string& hintText(const HintData& hint, SystemLanguage lang) {
    switch (tableLanguage(lang)) {
        case TableLanguage::Ja:
            return hint.ja;
        case TableLanguage::Zh:
            return hint.zh;
        case TableLanguage::En:
            break;
    }
    return hint.en;
}

}  // namespace tricklet
