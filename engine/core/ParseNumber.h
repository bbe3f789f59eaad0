#pragma once
// The one place that reads a decimal number from text, whatever the locale: std::from_chars
// where the standard library has it for floating point, and strtod where it has not (the
// browser toolchain's libc++), held to what from_chars accepts.
#include <optional>
#include <string>
#include <string_view>
#include <version>

#if defined(__cpp_lib_to_chars)
#include <charconv>
#else
#include <cerrno>
#include <cstdlib>
#endif

namespace tricklet {

// The whole of `text` as a number ("1.5", "-2e3", "inf", "nan"); nothing for anything else,
// leading spaces, a leading '+', hexadecimal and a value out of range included.
inline std::optional<double> parseDouble(std::string_view text) {
#if defined(__cpp_lib_to_chars)
    const char* end = text.data() + text.size();
    double value = 0;
    auto [p, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || p != end) return std::nullopt;
    return value;
#else
    if (text.empty() || text.front() == '+' || text.find_first_of("xX \t\n\v\f\r") != text.npos)
        return std::nullopt;
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    if (errno == ERANGE || end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
#endif
}

}  // namespace tricklet
