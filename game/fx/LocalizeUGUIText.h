#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/data/ReflectFwd.h"

namespace tricklet {

// Next to a Text whose own settings are the English version: swaps in the Japanese or
// Chinese text, font, size, line spacing and offset when the object is created. A zero or
// empty value keeps the English setting.
class LocalizeUGUIText : public Component {
  public:
    static void reflect(Reflect<LocalizeUGUIText>& r);

    std::string japaneseText;
    std::string japaneseFont;
    int japaneseFontSize = 0;
    float japaneseLineSpacing = 0;
    float japaneseMargin = 0;
    std::string chineseText;
    std::string chineseFont;
    int chineseFontSize = 0;
    float chineseLineSpacing = 0;
    float chineseMargin = 0;

  protected:
    void awake() override;
};

}  // namespace tricklet
