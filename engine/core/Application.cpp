/*
 * Keeps the app's facts in two stores and works out the device language from locale tags. The
 * identifier and version sit in one process-wide object, while language, screen, safe area and
 * quit flag are looked up in the current Runtime on each call, so switching runtimes switches
 * their values. The language parser only returns a result: a caller has to pass it to
 * setSystemLanguage for it to take effect.
 */
#include "engine/core/Application.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

#include "engine/core/Runtime.h"

namespace tricklet {
namespace {
// What the build is: the same for every run of the process.
struct BuildFacts {
    std::string identifier = "com.tricklet.game";
    std::string version = "0.1.0";
};
BuildFacts& build() {
    static BuildFacts facts;
    return facts;
}
// What the device and the run are: each runtime starts from these.
struct AppState {
    SystemLanguage language = SystemLanguage::English;
    Vec2 screen{1080, 1920};
    // Empty means no cut-outs were reported, and safeArea() then answers with the whole screen.
    std::optional<Rect> safeArea;
    bool quitting = false;
};
AppState& state() {
    return Runtime::current().state<AppState>();
}
std::string lower(std::string_view s) {
    std::string out(s);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which bytes above 127 can be as plain char.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::replace(out.begin(), out.end(), '-', '_');
    return out;
}
}  // namespace

const char* toString(SystemLanguage lang) {
    switch (lang) {
        case SystemLanguage::Japanese:
            return "Japanese";
        case SystemLanguage::Chinese:
            return "Chinese";
        case SystemLanguage::ChineseSimplified:
            return "ChineseSimplified";
        case SystemLanguage::ChineseTraditional:
            return "ChineseTraditional";
        case SystemLanguage::English:
            return "English";
        case SystemLanguage::German:
            return "German";
        case SystemLanguage::French:
            return "French";
        case SystemLanguage::Spanish:
            return "Spanish";
        case SystemLanguage::Korean:
            return "Korean";
        case SystemLanguage::Other:
            return "Other";
    }
    // Reached only by a value outside the enum; the switch has no default, so compilers can warn
    // when a new language lacks a case.
    return "Other";
}

// The reference is to the stored string itself, so a later setIdentifier changes what the caller
// sees through it.
const std::string& Application::identifier() {
    return build().identifier;
}
const std::string& Application::version() {
    return build().version;
}
SystemLanguage Application::systemLanguage() {
    return state().language;
}
Vec2 Application::screenSize() {
    return state().screen;
}
Rect Application::safeArea() {
    const AppState& s = state();
    // The fallback is built from the screen size at the time of the call and so follows a resize;
    // a reported area is returned as it was set, not rescaled.
    return s.safeArea ? *s.safeArea : Rect{0, 0, s.screen.x, s.screen.y};
}
bool Application::isQuitting() {
    return state().quitting;
}
void Application::setIdentifier(std::string id) {
    build().identifier = std::move(id);
}
void Application::setVersion(std::string v) {
    build().version = std::move(v);
}
void Application::setSystemLanguage(SystemLanguage lang) {
    state().language = lang;
}
void Application::setScreenSize(Vec2 pixels) {
    // A minimised window reports nothing; keep the last real size rather than divide by 0.
    if (pixels.x >= 1 && pixels.y >= 1) state().screen = pixels;
}
void Application::setSafeArea(Rect pixels) {
    state().safeArea = pixels;
}
void Application::clearSafeArea() {
    state().safeArea.reset();
}
// Only raises the flag; whoever runs the loop has to poll isQuitting().
void Application::quit() {
    state().quitting = true;
}
void Application::resetQuit() {
    state().quitting = false;
}

SystemLanguage Application::parseLanguage(std::string_view tag) {
    std::string t = lower(tag);
    // Drops the encoding or modifier: "ja_JP.UTF-8" is "ja_jp" from here on, giving lang "ja" and
    // rest "jp".
    if (auto dot = t.find_first_of(".@"); dot != std::string::npos) t.resize(dot);
    const std::string lang = t.substr(0, t.find('_'));
    const std::string rest = t.size() > lang.size() ? t.substr(lang.size() + 1) : std::string();
    if (lang == "ja") return SystemLanguage::Japanese;
    if (lang == "zh") {
        if (rest.empty()) return SystemLanguage::Chinese;
        // A script outranks a region: "zh-Hans-TW" leaves "hans_tw", which fails this test and
        // matches "hans" in the next one.
        if (rest.find("hant") != std::string::npos || rest == "tw" || rest == "hk" || rest == "mo")
            return SystemLanguage::ChineseTraditional;
        if (rest.find("hans") != std::string::npos || rest == "cn" || rest == "sg")
            return SystemLanguage::ChineseSimplified;
        // Regions with more subtags behind them, such as "tw_x". It must follow the "hans" test,
        // or "zh_TW_Hans" would come out as Traditional.
        if (rest.starts_with("tw") || rest.starts_with("hk") || rest.starts_with("mo"))
            return SystemLanguage::ChineseTraditional;
        return SystemLanguage::ChineseSimplified;
    }
    if (lang == "en") return SystemLanguage::English;
    if (lang == "de") return SystemLanguage::German;
    if (lang == "fr") return SystemLanguage::French;
    if (lang == "es") return SystemLanguage::Spanish;
    if (lang == "ko") return SystemLanguage::Korean;
    return SystemLanguage::Other;
}

// With LC_ALL=C and LANG=de_DE.UTF-8 the first is skipped and the result is German. The first
// usable variable decides even if its language is unknown: it_IT gives Other, and later variables
// are not tried.
SystemLanguage Application::languageFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (v && *v && std::string_view(v) != "C" && std::string_view(v) != "POSIX" &&
            !std::string_view(v).starts_with("C."))
            return parseLanguage(v);
    }
    return SystemLanguage::English;
}

}  // namespace tricklet
