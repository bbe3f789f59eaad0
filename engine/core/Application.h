#pragma once
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace tricklet {

// The device languages the game tells apart. `Chinese` is a Chinese locale without a
// script or region ("zh"); the game's two language rules treat it differently.
enum class SystemLanguage {
    Japanese,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    English,
    German,
    French,
    Spanish,
    Korean,
    Other,
};

const char* toString(SystemLanguage lang);

// Facts about the running app and the device it runs on.
class Application {
  public:
    static const std::string& identifier();
    static const std::string& version();
    static SystemLanguage systemLanguage();
    // The part of the 1080x1920 canvas that is not covered by notches or rounded corners.
    static Rect safeArea();
    static bool isQuitting();

    static void setIdentifier(std::string id);
    static void setVersion(std::string v);
    static void setSystemLanguage(SystemLanguage lang);
    static void setSafeArea(Rect r);
    static void quit();
    static void resetQuit();

    // "ja", "ja_JP.UTF-8", "zh-Hans", "zh_TW", "en-US", "de", ...; an unknown tag is Other.
    static SystemLanguage parseLanguage(std::string_view tag);
    // From LC_ALL, LC_MESSAGES or LANG, the first one set and not "C" or "POSIX".
    static SystemLanguage languageFromEnvironment();
};

}  // namespace tricklet
