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

// Where the head of the root <svg> element of a picture stands: from "<svg" (`begin`) to
// the '>' that closes its start tag (`end`; a '>' inside a quoted value does not), however
// far into the file that is. Nothing when the text holds no complete <svg> start tag.
struct SvgRoot {
    size_t begin, end;
};
std::optional<SvgRoot> findSvgRoot(std::string_view text);
// The text of that head, without the closing '>'.
std::optional<std::string> svgRootHead(std::string_view text);

}  // namespace tricklet
