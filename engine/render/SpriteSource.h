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

    // The size an SVG declares (width/height, else its viewBox), in pixels.
    static std::optional<Vec2> nativeSize(const std::filesystem::path& svg);
    static std::optional<Vec2> nativeSizeOf(std::string_view sprite);
};

}  // namespace tricklet
