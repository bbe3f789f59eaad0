/*
 * Decides which addresses may be requested, and percent-encodes query values. refusal returns an
 * empty string for an accepted address and otherwise the reason, checking the raw characters
 * before splitUrl takes the address apart. https may name any host, http only a loopback one.
 */
#include "engine/net/UrlPolicy.h"

#include <cctype>

#include "engine/net/UrlSplit.h"

namespace tricklet {

namespace {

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
    const std::optional<UrlParts> parts = splitUrl(url);
    if (!parts) return "refused address: not a valid address";
    if (parts->scheme != "https" && parts->scheme != "http")
        return "refused address: the scheme \"" + parts->scheme + "\" is not allowed";
    if (parts->host.empty()) return "refused address: it names no host";
    if (parts->scheme == "http" && !loopbackHost(parts->host))
        return "refused address: plain http is allowed only to this machine";
    return {};
}

// The scheme plays no part here, and an address that splitUrl cannot take apart gives false.
bool UrlPolicy::isLoopback(const std::string& url) {
    const std::optional<UrlParts> parts = splitUrl(url);
    return parts && loopbackHost(parts->host);
}

std::string encodeQueryValue(std::string_view value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    // unsigned char keeps bytes above 127 positive, since their halves index hex: 0xC3 splits into
    // 12 and 3 and becomes %C3, and a space becomes %20.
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
