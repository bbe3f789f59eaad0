#pragma once
#include <filesystem>
#include <set>
#include <string>

namespace tricklet {

// Every sprite name ("icon:NAME", "art:PATH") that the content's JSON files mention.
std::set<std::string> contentSprites(const std::filesystem::path& contentRoot);

// Checks that each sprite the content names can be drawn: "" when all can, else one line
// per broken picture, each naming its file. Pictures that arrive later are not checked
// here; they draw a placeholder when broken.
std::string checkContentArt(const std::filesystem::path& contentRoot);

}  // namespace tricklet
