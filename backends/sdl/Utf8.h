#pragma once
#include <string>
#include <string_view>

namespace tricklet {

// Calls f(codePoint) for each character of a UTF-8 string; a broken byte sequence is
// taken as U+FFFD so a bad text still draws instead of stopping the frame.
template <class F>
void forEachCodePoint(std::string_view s, F&& f) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3f);
        }
        if (!ok) {
            f(U'\uFFFD');
            ++i;
            continue;
        }
        f(cp);
        i += static_cast<size_t>(len);
    }
}

// The byte length of the character starting at s[i] (1 for a broken byte).
inline size_t utf8Length(std::string_view s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    const size_t len = c < 0x80         ? 1
                       : (c >> 5) == 6  ? 2
                       : (c >> 4) == 14 ? 3
                       : (c >> 3) == 30 ? 4
                                        : 1;
    return i + len <= s.size() ? len : 1;
}

}  // namespace tricklet
