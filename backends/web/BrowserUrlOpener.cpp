#include "backends/web/BrowserUrlOpener.h"

#include <emscripten.h>

#include "engine/core/Debug.h"

namespace tricklet {

namespace {

// True when the browser opened the tab (a pop-up blocker may refuse one not started by a
// tap). The new page gets no handle back to the game's.
// clang-format off
EM_JS(int, browserOpenTab, (const char* url), {
    const tab = window.open(UTF8ToString(url), "_blank");
    if (!tab) return 0;
    tab.opener = null;
    return 1;
});
// clang-format on

}  // namespace

bool BrowserUrlOpener::openURL(const std::string& url) {
    if (!isAllowed(url)) {
        Debug::log("UrlOpener: refused \"" + url + "\"");
        return false;
    }
    if (!browserOpenTab(url.c_str())) {
        Debug::log("UrlOpener: the browser would not open a tab for " + url);
        return false;
    }
    Debug::log("UrlOpener: opening " + url);
    return true;
}

}  // namespace tricklet
