#include "backends/sdl/SvgStretch.h"

#include <cctype>
#include <string_view>

#include "fmt/format.h"

namespace tricklet {
namespace {

bool space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Removes the attribute `name="..."` from an element's head; true when it was there.
bool removeAttribute(std::string& head, std::string_view name) {
    for (size_t pos = head.find(name); pos != std::string::npos; pos = head.find(name, pos + 1)) {
        if (pos == 0 || !space(head[pos - 1])) continue;
        size_t i = pos + name.size();
        while (i < head.size() && space(head[i])) ++i;
        if (i >= head.size() || head[i] != '=') continue;
        ++i;
        while (i < head.size() && space(head[i])) ++i;
        if (i >= head.size() || (head[i] != '"' && head[i] != '\'')) continue;
        const size_t end = head.find(head[i], i + 1);
        if (end == std::string::npos) return false;
        head.erase(pos, end + 1 - pos);
        return true;
    }
    return false;
}

bool hasAttribute(const std::string& head, std::string_view name) {
    std::string copy = head;
    return removeAttribute(copy, name);
}

}  // namespace

std::string stretchedSvg(const std::string& svg, Vec2 native, int width, int height) {
    const size_t open = svg.find("<svg");
    if (open == std::string::npos) return svg;
    size_t close = svg.find('>', open);
    if (close == std::string::npos) return svg;
    const bool selfClosing = close > open && svg[close - 1] == '/';
    const size_t headEnd = selfClosing ? close - 1 : close;
    std::string head = svg.substr(open, headEnd - open);
    while (removeAttribute(head, "width")) {}
    while (removeAttribute(head, "height")) {}
    while (removeAttribute(head, "preserveAspectRatio")) {}
    // Without a viewBox the picture's units are its declared pixels.
    if (!hasAttribute(head, "viewBox") && native.x > 0 && native.y > 0) head += fmt::format(" viewBox=\"0 0 {} {}\"", native.x, native.y);
    head += fmt::format(" width=\"{}\" height=\"{}\" preserveAspectRatio=\"none\"", width, height);
    return svg.substr(0, open) + head + svg.substr(headEnd);
}

}  // namespace tricklet
