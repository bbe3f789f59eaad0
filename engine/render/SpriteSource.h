#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace tricklet {

// Where a sprite's picture lives. Content names sprites "icon:NAME" (an icon of the icon
// set, extracted into the icon folder at build time) or "art:PATH" (our own SVG below
// content/art/, ".svg" optional).
class SpriteSource {
  public:
    // The folder of extracted icons; set by the app (installed or build tree).
    static void setIconDir(std::filesystem::path dir);
    static const std::filesystem::path& iconDir();

    // The SVG file of a sprite name, or nothing for a name of neither kind. Art paths
    // cannot leave content/art ("art:../x" is refused).
    static std::optional<std::filesystem::path> resolve(std::string_view sprite,
                                                        const std::filesystem::path& contentRoot);
    // The same below the running engine's content folder.
    static std::optional<std::filesystem::path> resolve(std::string_view sprite);

    // Limits on a picture, far above any art of ours: a file beyond them could take
    // gigabytes or minutes to parse and draw, so it shows as the placeholder and
    // content-check reports it.
    static constexpr size_t kMaxSvgBytes = 2u << 20;
    static constexpr int kMaxSvgElements = 10000;
    static constexpr int kMaxSvgNumbers = 200000;  // coordinates, lengths, colours
    static constexpr float kMaxDeclaredSide = 16384;
    static constexpr size_t kMaxRootElementBytes = 16384;  // the <svg ...> start tag

    // The size an SVG declares on its root element (width/height, else its viewBox), in
    // pixels, read from the whole element however long it is.
    static std::optional<Vec2> nativeSize(const std::filesystem::path& svg);
    static std::optional<Vec2> nativeSizeOf(std::string_view sprite);
    static std::optional<Vec2> declaredSize(std::string_view svg);
    // Why an SVG text may not be drawn (too large, too complex, no or too large a declared
    // size), or an empty string.
    static std::string svgProblem(std::string_view svg);
};

}  // namespace tricklet
