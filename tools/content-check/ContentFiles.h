#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace tricklet {

// A sprite name ("icon:NAME" or "art:PATH") found in a content file, with where it stands.
struct SpriteName {
    std::string name;
    std::string file;     // relative to the content folder
    std::string pointer;  // JSON pointer within the file
};

// Every sprite name in the content's JSON files, in file order.
std::vector<SpriteName> collectContentFiles(const std::filesystem::path& contentRoot);

// Every file named by an {"include": ...} entry in the content's JSON files.
std::vector<std::string> collectIncludes(const std::filesystem::path& contentRoot);

}  // namespace tricklet
