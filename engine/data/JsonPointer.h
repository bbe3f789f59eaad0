#pragma once

#include <string>

namespace tricklet {

// One key as a JSON pointer step: '~' and '/' are written "~0" and "~1", so every content
// error names its place the same way, whoever reports it.
inline std::string escapePointer(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

}  // namespace tricklet
