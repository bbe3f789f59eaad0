#include "engine/net/UrlPolicy.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace tricklet {

namespace {

struct UrlParts {
    std::string scheme;
    std::string host;
};

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Splits with curl's own parser, so the host we judge is the host curl will connect to.
bool split(const std::string& url, UrlParts& out) {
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

bool loopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    // A dotted IPv4 literal in 127.0.0.0/8; anything else with letters is a name.
    if (!host.starts_with("127.")) return false;
    int dots = 0;
    for (char c : host) {
        if (c == '.')
            ++dots;
        else if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return dots == 3;
}

}  // namespace

std::string UrlPolicy::refusal(const std::string& url) {
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f || c == ' ')
            return "refused address: it holds spaces or control characters";
    UrlParts parts;
    if (!split(url, parts)) return "refused address: not a valid address";
    if (parts.scheme != "https" && parts.scheme != "http")
        return "refused address: the scheme \"" + parts.scheme + "\" is not allowed";
    if (parts.host.empty()) return "refused address: it names no host";
    if (parts.scheme == "http" && !loopbackHost(parts.host))
        return "refused address: plain http is allowed only to this machine";
    return {};
}

bool UrlPolicy::isLoopback(const std::string& url) {
    UrlParts parts;
    return split(url, parts) && loopbackHost(parts.host);
}

std::string encodeQueryValue(std::string_view value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (unsigned char c : value) {
        const bool alnum =
            (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (alnum || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace tricklet
