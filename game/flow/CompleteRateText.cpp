/*
 * Joins a label chosen by text language, the rate as given and a percent sign; the English return
 * also serves any value without a case.
 */
#include "game/flow/CompleteRateText.h"

#include "game/core/LanguageRule.h"

namespace tricklet {

std::string completeRateText(int rate) {
    const std::string r = std::to_string(rate);
    switch (textLanguage()) {
        case TextLanguage::Japanese:
            return "コンプリート率:" + r + "%";
        case TextLanguage::Chinese:
            return "关卡结局收集率:" + r + "%";
        case TextLanguage::English:
            break;
    }
    return "Complete Rate:" + r + "%";
}

}  // namespace tricklet
