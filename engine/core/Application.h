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

// Facts about the running app and the device it runs on. The identifier and the version
// are the build's; the language, the screen, the safe area and the quit request belong to
// the current Runtime, so each run starts from the defaults.
class Application {
  public:
    static const std::string& identifier();
    static const std::string& version();
    static SystemLanguage systemLanguage();
    // The size in pixels of the screen the game is shown on (the window's drawing area on
    // a desktop, where the canvas is letterboxed inside it: the letterboxed part).
    static Vec2 screenSize();
    // The part of the screen not covered by notches or rounded corners, in pixels, measured
    // from the screen's lower-left corner. The whole screen on a device without cut-outs.
    static Rect safeArea();
    static bool isQuitting();

    static void setIdentifier(std::string id);
    static void setVersion(std::string v);
    static void setSystemLanguage(SystemLanguage lang);
    static void setScreenSize(Vec2 pixels);
    // A platform with cut-outs reports them here; clearSafeArea() goes back to none.
    static void setSafeArea(Rect pixels);
    static void clearSafeArea();
    static void quit();
    static void resetQuit();

    // "ja", "ja_JP.UTF-8", "zh-Hans", "zh_TW", "en-US", "de", ...; an unknown tag is Other.
    static SystemLanguage parseLanguage(std::string_view tag);
    // From LC_ALL, LC_MESSAGES or LANG, the first one set and not "C" or "POSIX".
    static SystemLanguage languageFromEnvironment();
};

}  // namespace tricklet
