#include "backends/sdl/SvgStretch.h"

#include <string_view>

#include "engine/render/SvgAttribute.h"
#include "fmt/format.h"

namespace tricklet {
namespace {

// Removes the attribute `name="..."` from an element's head; true when it was there.
bool removeAttribute(std::string& head, std::string_view name) {
    const auto found = findSvgAttribute(head, name);
    if (!found) return false;
    head.erase(found->begin, found->end - found->begin);
    return true;
}

bool hasAttribute(const std::string& head, std::string_view name) {
    return findSvgAttribute(head, name).has_value();
}

}  // namespace

std::string stretchedSvg(const std::string& svg, Vec2 native, int width, int height) {
    // The root element's own end: a '>' inside a quoted value does not close it.
    const auto root = findSvgRoot(svg);
    if (!root) return svg;
    const size_t open = root->begin, close = root->end;
    const bool selfClosing = close > open && svg[close - 1] == '/';
    const size_t headEnd = selfClosing ? close - 1 : close;
    std::string head = svg.substr(open, headEnd - open);
    while (removeAttribute(head, "width")) {
    }
    while (removeAttribute(head, "height")) {
    }
    while (removeAttribute(head, "preserveAspectRatio")) {
    }
    // Without a viewBox the picture's units are its declared pixels.
    if (!hasAttribute(head, "viewBox") && native.x > 0 && native.y > 0)
        head += fmt::format(" viewBox=\"0 0 {} {}\"", native.x, native.y);
    head += fmt::format(" width=\"{}\" height=\"{}\" preserveAspectRatio=\"none\"", width, height);
    return svg.substr(0, open) + head + svg.substr(headEnd);
}

}  // namespace tricklet
