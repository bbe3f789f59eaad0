#pragma once
#include <optional>
#include <string>

namespace tricklet {

// An address's scheme and host, lower-cased.
struct UrlParts {
    std::string scheme;
    std::string host;
};

// Splits `url` with the parser of whatever fetches it (libcurl's on the desktop, the
// browser's in the browser), so the host the address policy judges is the host the
// request goes to. Nothing when the parser does not take it as an address.
std::optional<UrlParts> splitUrl(const std::string& url);
// Whether splitUrl answers at once. The desktop's parser is libcurl's, which opens on a
// thread a few frames into the run (engine/net/CurlLibrary): until then splitUrl would wait.
bool urlSplitReady();

}  // namespace tricklet
