#include "engine/net/UrlSplit.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace tricklet {

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

bool splitUrl(const std::string& url, UrlParts& out) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> u(curl_url(), &curl_url_cleanup);
    if (!u ||
        curl_url_set(u.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return false;
    auto part = [&](CURLUPart which, std::string& into) {
        char* value = nullptr;
        if (curl_url_get(u.get(), which, &value, 0) != CURLUE_OK || !value) return;
        into = value;
        curl_free(value);
    };
    part(CURLUPART_SCHEME, out.scheme);
    part(CURLUPART_HOST, out.host);
    out.scheme = lower(out.scheme);
    out.host = lower(out.host);
    return true;
}

}  // namespace tricklet
