#include "engine/render/SpriteSource.h"

#include <fmt/format.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Runtime.h"
#include "engine/render/SvgAttribute.h"

namespace tricklet {
namespace fs = std::filesystem;

namespace {
// The extracted icons' folder, one per runtime (the runtime host sets it).
struct IconFolder {
    fs::path dir;
};
fs::path& iconDirRef() {
    return Runtime::current().state<IconFolder>().dir;
}

// The text of an attribute in an element's head (`width="32px"` gives "32px"), or nothing.
// Hand-written rather than a regular expression: GCC 12's <regex> trips its own
// uninitialised-use warning in optimised sanitizer builds.
std::optional<std::string> attributeText(const std::string& head, std::string_view name) {
    const auto found = findSvgAttribute(head, name);
    if (!found) return std::nullopt;
    return found->value(head);
}

// Numbers separated by spaces or commas ("0 0 32 32"); stops at the first non-number.
std::vector<float> numbers(const std::string& text) {
    std::vector<float> out;
    const char* p = text.c_str();
    for (;;) {
        while (*p == ' ' || *p == ',' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
        if (!*p) break;
        char* end = nullptr;
        const float v = std::strtof(p, &end);
        if (end == p) break;
        out.push_back(v);
        p = end;
    }
    return out;
}

// A number attribute of the <svg> element ("32", "32px", "32.5"), or nothing.
std::optional<float> attribute(const std::string& head, const char* name) {
    const auto text = attributeText(head, name);
    if (!text) return std::nullopt;
    std::string t = *text;
    if (t.ends_with("px")) t.resize(t.size() - 2);
    const auto v = numbers(t);
    return v.size() == 1 && v[0] > 0 ? std::optional<float>(v[0]) : std::nullopt;
}
}  // namespace

void SpriteSource::setIconDir(fs::path dir) {
    iconDirRef() = std::move(dir);
}
const fs::path& SpriteSource::iconDir() {
    return iconDirRef();
}

std::optional<fs::path> SpriteSource::resolve(std::string_view sprite,
                                              const fs::path& contentRoot) {
    if (sprite.starts_with("icon:")) {
        const std::string_view name = sprite.substr(5);
        if (name.empty() || name.find_first_of("/\\") != std::string_view::npos ||
            name.starts_with("."))
            return std::nullopt;
        return iconDir() / (std::string(name) + ".svg");
    }
    if (sprite.starts_with("art:")) {
        fs::path rel = fs::path(std::string(sprite.substr(4))).lexically_normal();
        if (rel.empty() || rel.is_absolute() || *rel.begin() == "..") return std::nullopt;
        if (rel.extension() != ".svg") rel += ".svg";
        return contentRoot / "art" / rel;
    }
    return std::nullopt;
}

std::optional<fs::path> SpriteSource::resolve(std::string_view sprite) {
    Engine* e = Engine::tryCurrent();
    return resolve(sprite, e ? e->contentRoot() : fs::path{});
}

std::optional<Vec2> SpriteSource::nativeSize(const fs::path& svg) {
    std::ifstream in(svg, std::ios::binary);
    if (!in) return std::nullopt;
    // The root element may stand anywhere in the file; a file too large to draw is not read
    // past the limit.
    std::string text(kMaxSvgBytes, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    return declaredSize(text);
}

std::optional<Vec2> SpriteSource::declaredSize(std::string_view svg) {
    const auto found = svgRootHead(svg);
    if (!found) return std::nullopt;
    const std::string& head = *found;
    const auto w = attribute(head, "width"), h = attribute(head, "height");
    if (w && h) return Vec2{*w, *h};
    if (const auto box = attributeText(head, "viewBox")) {
        const auto v = numbers(*box);
        if (v.size() == 4 && v[2] > 0 && v[3] > 0) return Vec2{v[2], v[3]};
    }
    return std::nullopt;
}

std::string SpriteSource::svgProblem(std::string_view svg) {
    if (svg.size() > kMaxSvgBytes) return fmt::format("is larger than {} MiB", kMaxSvgBytes >> 20);
    // One pass: elements are '<', numbers are runs that start with a digit or a point.
    int elements = 0, numbers = 0;
    bool inNumber = false;
    for (const char c : svg) {
        const bool digit = (c >= '0' && c <= '9') || c == '.';
        if (digit && !inNumber) ++numbers;
        inNumber = digit;
        elements += c == '<' ? 1 : 0;
    }
    if (elements > kMaxSvgElements)
        return fmt::format("has {} elements; a picture may have {}", elements, kMaxSvgElements);
    if (numbers > kMaxSvgNumbers)
        return fmt::format("has {} numbers (points, lengths); a picture may have {}", numbers,
                           kMaxSvgNumbers);
    if (const auto root = findSvgRoot(svg); root && root->end - root->begin > kMaxRootElementBytes)
        return fmt::format("has an <svg> start tag longer than {} KiB", kMaxRootElementBytes >> 10);
    const auto size = declaredSize(svg);
    if (!size) return "declares no size (width and height, or a viewBox, on its <svg> element)";
    if (size->x > kMaxDeclaredSide || size->y > kMaxDeclaredSide)
        return fmt::format("declares a size of {}x{}; a picture may be at most {}x{}", size->x,
                           size->y, kMaxDeclaredSide, kMaxDeclaredSide);
    return "";
}

std::optional<Vec2> SpriteSource::nativeSizeOf(std::string_view sprite) {
    const auto path = resolve(sprite);
    return path ? nativeSize(*path) : std::nullopt;
}

}  // namespace tricklet
