// The browser's own address parser, the one its fetch uses, judges addresses here.
#include <emscripten.h>

#include <cstdlib>

#include "engine/net/UrlSplit.h"

namespace tricklet {

namespace {

// "scheme host", both lower-case and the scheme without the colon the browser ends it with;
// nothing when the browser does not take the text as an address. The caller frees it.
// clang-format off
EM_JS(char*, browserSplitUrl, (const char* url), {
    let parsed;
    try {
        parsed = new URL(UTF8ToString(url));
    } catch (e) {
        return 0;
    }
    const text = parsed.protocol.slice(0, -1).toLowerCase() + " " + parsed.hostname.toLowerCase();
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// clang-format on

}  // namespace

bool urlSplitReady() {
    return true;
}

std::optional<UrlParts> splitUrl(const std::string& url) {
    char* text = browserSplitUrl(url.c_str());
    if (!text) return std::nullopt;
    const std::string both = text;
    std::free(text);
    const size_t space = both.find(' ');
    if (space == std::string::npos) return std::nullopt;
    return UrlParts{both.substr(0, space), both.substr(space + 1)};
}

}  // namespace tricklet
