#include "engine/net/HostLookup.h"

#include <netdb.h>
#include <sys/socket.h>

#include <atomic>
#include <cstdlib>
#include <thread>

namespace tricklet {

struct HostLookup::State {
    std::atomic<Answer> answer{Answer::Waiting};
};

namespace {

bool nameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.';
}

// A proxy takes the request's name to the proxy, which may know names this machine does not.
bool httpsProxySet() {
    for (const char* name : {"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

// Letters, digits and hyphens in dot-separated labels, none empty but a final dot's.
bool plainName(const std::string& host) {
    if (host.empty() || host.size() > 253 || host.front() == '.') return false;
    for (size_t i = 0; i < host.size(); ++i) {
        if (!nameCharacter(host[i])) return false;
        if (host[i] == '.' && i + 1 < host.size() && host[i + 1] == '.') return false;
    }
    return true;
}

bool plainPort(const std::string& port) {
    if (port.empty() || port.size() > 5) return false;
    for (char c : port)
        if (c < '0' || c > '9') return false;
    const long value = std::strtol(port.c_str(), nullptr, 10);
    return value >= 1 && value <= 65535;
}

bool isLocalhost(std::string host) {
    for (char& c : host)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (host.ends_with('.')) host.pop_back();
    return host == "localhost" || host.ends_with(".localhost");
}

}  // namespace

std::string HostLookup::plainHost(const std::string& url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() <= scheme.size()) return {};
    for (size_t i = 0; i < scheme.size(); ++i) {
        const char c = url[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != scheme[i]) return {};
    }
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7f || c == '\\') return {};
    const size_t end = url.find_first_of("/?#", scheme.size());
    const std::string authority = url.substr(scheme.size(), end - scheme.size());
    const size_t colon = authority.find(':');
    const std::string host = authority.substr(0, colon);
    if (colon != std::string::npos && !plainPort(authority.substr(colon + 1))) return {};
    // curl answers "localhost" itself, without the name service.
    if (!plainName(host) || isLocalhost(host) || httpsProxySet()) return {};
    return host;
}

HostLookup::HostLookup(std::string host)
    : host_(std::move(host)), state_(std::make_shared<State>()) {
    // The thread holds what it writes into, so a lookup nobody waits for any more (the
    // library opened meanwhile, the game ended) simply runs out on its own.
    std::thread([state = state_, host = host_] {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        const int rc = getaddrinfo(host.c_str(), nullptr, &hints, &found);
        if (found) freeaddrinfo(found);
        // Only a name service's "no such name" (or its not answering at all, which fails
        // the library's own lookup the same way) counts as not found.
        const bool missing = rc == EAI_NONAME || rc == EAI_AGAIN || rc == EAI_FAIL
#ifdef EAI_NODATA
                             || rc == EAI_NODATA
#endif
            ;
        state->answer.store(missing ? Answer::NotFound : Answer::Found, std::memory_order_release);
    }).detach();
}

HostLookup::Answer HostLookup::answer() const {
    return state_->answer.load(std::memory_order_acquire);
}

}  // namespace tricklet
