/*
 * Decides which addresses may be opened and holds the current Runtime's opener. isAllowed() checks
 * the whole text first, then the scheme, and for plain http the host as well. The default opener
 * applies that test itself and only logs; install() does not wrap a replacement in it, so an
 * implementation has to call isAllowed() on its own.
 */
#include "engine/services/UrlOpener.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

namespace tricklet {

namespace {

class LoggingUrlOpener final : public UrlOpener {
  public:
    bool openURL(const std::string& url) override {
        if (!isAllowed(url)) {
            Debug::log("UrlOpener: refused \"" + url + "\"");
            return false;
        }
        Debug::log("UrlOpener: would open " + url);
        return true;
    }
};

struct UrlOpenerSlot {
    std::unique_ptr<UrlOpener> service = std::make_unique<LoggingUrlOpener>();
};
std::unique_ptr<UrlOpener>& slot() {
    return Runtime::current().state<UrlOpenerSlot>().service;
}

bool startsWith(const std::string& s, const char* prefix) {
    // Searching backwards from position 0 can match only at the start. The comparison is
    // case-sensitive, so an upper-case scheme does not match.
    return s.rfind(prefix, 0) == 0;
}

// The part between "scheme://" and the path, query or fragment.
std::string authorityOf(const std::string& url, size_t from) {
    // Past the scheme, "localhost:8080/a" is cut at the slash to "localhost:8080"; without a
    // delimiter the part runs to the end of the text.
    const size_t end = url.find_first_of("/?#", from);
    return url.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

bool allDigits(const std::string& s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// localhost, 127.x.y.z or [::1], with an optional port and no user part (which would
// make "http://127.0.0.1@elsewhere" look local).
bool isLoopbackAuthority(const std::string& authority) {
    if (authority.find('@') != std::string::npos) return false;
    std::string host = authority, port;
    if (startsWith(host, "[")) {
        const size_t close = host.find(']');
        if (close == std::string::npos) return false;
        // "[::1]:8080" splits into host "[::1]" and port ":8080". The port keeps its colon so that
        // the test below can refuse "[::1]x".
        port = host.substr(close + 1);
        host = host.substr(0, close + 1);
    } else if (const size_t colon = host.find(':'); colon != std::string::npos) {
        port = host.substr(colon);
        host = host.substr(0, colon);
    }
    if (!port.empty() && !(port.front() == ':' && allDigits(port.substr(1)))) return false;
    if (host == "localhost" || host == "[::1]") return true;
    if (!startsWith(host, "127.")) return false;
    int parts = 0;
    for (size_t at = 0; at <= host.size();) {
        const size_t dot = std::min(host.find('.', at), host.size());
        const std::string part = host.substr(at, dot - at);
        // Digits and length are tested first, so std::stoi cannot throw.
        if (!allDigits(part) || part.size() > 3 || std::stoi(part) > 255) return false;
        ++parts;
        at = dot + 1;
    }
    return parts == 4;
}

}  // namespace

UrlOpener& UrlOpener::current() {
    return *slot();
}

void UrlOpener::install(std::unique_ptr<UrlOpener> opener) {
    slot() = opener ? std::move(opener) : std::make_unique<LoggingUrlOpener>();
}

bool UrlOpener::isAllowed(const std::string& url) {
    // The empty test comes first because front() needs a character.
    if (url.empty() || url.front() == '-' || url.size() > 2048) return false;
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return false;
    if (startsWith(url, "https://") || startsWith(url, "market://")) return true;
    // Plain http carries nothing the game opens in play; it stays for development servers
    // on this machine only.
    return startsWith(url, "http://") && isLoopbackAuthority(authorityOf(url, 7));
}

}  // namespace tricklet
