#pragma once
#include <string>
#include <string_view>

namespace tricklet {

// Which addresses the game may fetch: https anywhere, plain http only from this machine
// (the development server and the tests). Every hop of a redirect is checked again.
struct UrlPolicy {
    // An empty string when `url` may be fetched, else why not (for the request's error).
    static std::string refusal(const std::string& url);
    // Whether the address names this machine (localhost, 127.x.x.x or [::1]).
    static bool isLoopback(const std::string& url);
};

// A value for a query string: everything but letters, digits and "-._~" percent-encoded,
// so a value can never add a key or end the query.
std::string encodeQueryValue(std::string_view value);

}  // namespace tricklet
