/*
 * Asks libcurl's own URL parser for an address's scheme and host, blocking until the library has
 * opened or failed.
 */
#include "engine/net/UrlSplit.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/net/CurlLibrary.h"

namespace tricklet {

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

bool urlSplitReady() {
    const auto state = CurlLibrary::state();
    // Failed counts as ready too, since there is no opening left to wait for.
    return state == CurlLibrary::State::Open || state == CurlLibrary::State::Failed;
}

std::optional<UrlParts> splitUrl(const std::string& url) {
    // The one parser that counts is the fetcher's: without it, nothing is an address.
    const CurlLibrary::Api* curl = CurlLibrary::wait();
    if (!curl) return std::nullopt;
    std::unique_ptr<CURLU, decltype(curl->urlCleanup)> u(curl->url(), curl->urlCleanup);
    if (!u ||
        curl->urlSet(u.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return std::nullopt;
    auto part = [&](CURLUPart which) {
        char* value = nullptr;
        // A part the address lacks becomes an empty string, not a failed split.
        if (curl->urlGet(u.get(), which, &value, 0) != CURLUE_OK || !value) return std::string();
        std::string text = lower(value);
        // libcurl allocated the string, so its own free must release it.
        curl->free(value);
        return text;
    };
    return UrlParts{part(CURLUPART_SCHEME), part(CURLUPART_HOST)};
}

}  // namespace tricklet
