/*
 * Calls the page's Module.trickletStorage object through inline JavaScript; without that object,
 * persist does nothing and loadError returns "no storage".
 */
#include "backends/web/BrowserStorage.h"

#include <emscripten.h>

#include <cstdlib>

namespace tricklet {

namespace {

// clang-format off
EM_JS(void, browserPersist, (), {
    if (Module.trickletStorage) Module.trickletStorage.persist();
});
// clang-format on

// clang-format off
EM_JS(char*, browserLoadError, (), {
    const error = Module.trickletStorage ? Module.trickletStorage.loadError : "no storage";
    if (!error) return 0;
    const size = lengthBytesUTF8(error) + 1;
    const out = _malloc(size);
    stringToUTF8(error, out, size);
    return out;
});
// clang-format on

}  // namespace

void BrowserStorage::persist() {
    browserPersist();
}

std::string BrowserStorage::loadError() {
    char* text = browserLoadError();
    if (!text) return {};
    // The script allocated this text with _malloc, so it is copied first and then freed here.
    std::string error = text;
    std::free(text);
    return error;
}

}  // namespace tricklet
