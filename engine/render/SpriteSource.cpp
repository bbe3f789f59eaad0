#include "engine/render/SpriteSource.h"

#include <cstdlib>
#include <fstream>
#include <regex>

#include "engine/core/Engine.h"

namespace tricklet {
namespace fs = std::filesystem;

namespace {
fs::path& iconDirRef() {
    static fs::path dir;
    return dir;
}

// A number attribute of the <svg> element ("32", "32px", "32.5"), or nothing.
std::optional<float> attribute(const std::string& head, const char* name) {
    const std::regex re(std::string("\\s") + name + "\\s*=\\s*[\"']\\s*([0-9.]+)(px)?\\s*[\"']");
    std::smatch m;
    if (!std::regex_search(head, m, re)) return std::nullopt;
    const float v = std::strtof(m[1].str().c_str(), nullptr);
    return v > 0 ? std::optional<float>(v) : std::nullopt;
}
}  // namespace

void SpriteSource::setIconDir(fs::path dir) { iconDirRef() = std::move(dir); }
const fs::path& SpriteSource::iconDir() { return iconDirRef(); }

std::optional<fs::path> SpriteSource::resolve(std::string_view sprite, const fs::path& contentRoot) {
    if (sprite.starts_with("icon:")) {
        const std::string_view name = sprite.substr(5);
        if (name.empty() || name.find_first_of("/\\") != std::string_view::npos || name.starts_with("."))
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
    std::ifstream in(svg);
    if (!in) return std::nullopt;
    std::string text(4096, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    const size_t open = text.find("<svg");
    if (open == std::string::npos) return std::nullopt;
    const size_t close = text.find('>', open);
    const std::string head = text.substr(open, close == std::string::npos ? std::string::npos : close - open);
    const auto w = attribute(head, "width"), h = attribute(head, "height");
    if (w && h) return Vec2{*w, *h};
    const std::regex box("viewBox\\s*=\\s*[\"']\\s*[-0-9.]+[\\s,]+[-0-9.]+[\\s,]+([0-9.]+)[\\s,]+([0-9.]+)\\s*[\"']");
    std::smatch m;
    if (std::regex_search(head, m, box)) {
        const float bw = std::strtof(m[1].str().c_str(), nullptr), bh = std::strtof(m[2].str().c_str(), nullptr);
        if (bw > 0 && bh > 0) return Vec2{bw, bh};
    }
    return std::nullopt;
}

std::optional<Vec2> SpriteSource::nativeSizeOf(std::string_view sprite) {
    const auto path = resolve(sprite);
    return path ? nativeSize(*path) : std::nullopt;
}

}  // namespace tricklet
