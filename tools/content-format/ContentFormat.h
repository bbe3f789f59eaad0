#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace tricklet {

// The content's JSON layout: two-space indents, keys in their written order, and every
// value that fits on one line written on one line ([x, y] vectors, rectangles, keys of a
// track, short components), so a scene reads as its structure rather than one number per
// line. `content-format` writes it, content-check holds the formatted folders to it.
struct ContentFormat {
    static constexpr int kWidth = 100;
    // The text in the layout, or why not when it is not JSON.
    static Result<std::string> format(const std::string& text);
    // The folders below the content folder whose files must be in the layout.
    static const std::vector<std::string>& formattedFolders();
    // Their JSON files, relative to the content folder, sorted.
    static std::vector<std::filesystem::path> formattedFiles(const std::filesystem::path& content);
};

}  // namespace tricklet
