/*
 * Plain text scans that find where things stand in an SVG. findSvgRoot gives the offsets of the
 * root start tag and svgRootHead copies that stretch. findSvgAttribute searches such a copy, so
 * its offsets count from the head, not from the file.
 */
#include "engine/render/SvgAttribute.h"

#include <cctype>

namespace tricklet {

std::optional<SvgAttribute> findSvgAttribute(const std::string& head, std::string_view name) {
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    for (size_t pos = head.find(name); pos != std::string::npos; pos = head.find(name, pos + 1)) {
        // Whitespace must come before the name, so a search for "width" passes over
        // "stroke-width".
        if (pos == 0 || !space(head[pos - 1])) continue;
        size_t i = pos + name.size();
        while (i < head.size() && space(head[i])) ++i;
        if (i >= head.size() || head[i] != '=') continue;
        ++i;
        while (i < head.size() && space(head[i])) ++i;
        if (i >= head.size() || (head[i] != '"' && head[i] != '\'')) continue;
        const size_t end = head.find(head[i], i + 1);
        if (end == std::string::npos) return std::nullopt;
        // For "width" in `<svg width="32"` this is {5, 15, 12, 14}, and the value is 32.
        return SvgAttribute{pos, end + 1, i + 1, end};
    }
    return std::nullopt;
}

std::optional<std::string> svgRootHead(std::string_view text) {
    const auto root = findSvgRoot(text);
    if (!root) return std::nullopt;
    return std::string(text.substr(root->begin, root->end - root->begin));
}

std::optional<SvgRoot> findSvgRoot(std::string_view text) {
    for (size_t open = text.find("<svg"); open != std::string_view::npos;
         open = text.find("<svg", open + 1)) {
        const size_t after = open + 4;
        // "<svgfoo" is another element.
        if (after < text.size() && !std::isspace(static_cast<unsigned char>(text[after])) &&
            text[after] != '>' && text[after] != '/')
            continue;
        // Holds the quote character that opened the current value, or 0 outside one; only the same
        // character closes it.
        char quote = 0;
        for (size_t i = after; i < text.size(); ++i) {
            const char c = text[i];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                return SvgRoot{open, i};
            }
        }
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace tricklet
