#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tricklet {

// Where an attribute stands in an SVG element's head: `name="value"` runs from `begin` to
// `end` (one past the closing quote), its value from `valueBegin` to `valueEnd`.
struct SvgAttribute {
    size_t begin, end, valueBegin, valueEnd;
    std::string value(const std::string& head) const {
        return head.substr(valueBegin, valueEnd - valueBegin);
    }
};

// The first attribute `name` in `head` (a whole attribute name, not part of a longer one).
std::optional<SvgAttribute> findSvgAttribute(const std::string& head, std::string_view name);

}  // namespace tricklet
