/*
 * Gathers two lists from the JSON files below the content folder: the sprite names in use and the
 * files that other files refer to. Both public functions take the same sorted file list, parse one
 * document at a time and hand it to a recursive walk that appends to a shared result vector. A
 * document that does not parse adds nothing to either list.
 */
#include "tools/content-check/ContentFiles.h"

#include <algorithm>
#include <fstream>

#include "engine/data/JsonPointer.h"
#include "engine/data/SceneAsset.h"

namespace fs = std::filesystem;

namespace tricklet {
namespace {

// The pointer grows by one step per level, so {"items": ["icon:star"]} yields the name with the
// pointer /items/0. Object keys are not tested as names, only values.
void walk(const Json& j, const std::string& file, const std::string& pointer,
          std::vector<SpriteName>& out) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s.starts_with("icon:") || s.starts_with("art:")) out.push_back({s, file, pointer});
    } else if (j.is_object()) {
        for (auto& [key, value] : j.items())
            walk(value, file, pointer + "/" + escapePointer(key), out);
    } else if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i)
            walk(j[i], file, pointer + "/" + std::to_string(i), out);
    }
}

void includes(const Json& j, std::vector<std::string>& out) {
    if (j.is_object()) {
        if (auto it = j.find("include"); it != j.end() && it->is_string())
            out.push_back(it->get<std::string>());
        // A stage manager's stages are placed from their files as they start.
        if (auto it = j.find("stageList"); it != j.end() && it->is_array())
            for (const auto& stage : *it)
                if (stage.is_string()) out.push_back(stage.get<std::string>());
        // Descends even where an include was found, so nested ones are collected too. A file named
        // twice appears twice.
        for (const auto& v : j) includes(v, out);
    } else if (j.is_array()) {
        for (const auto& v : j) includes(v, out);
    }
}

std::vector<fs::path> contentJson(const fs::path& contentRoot) {
    std::vector<fs::path> files;
    std::error_code ec;
    // With the error_code overloads a missing folder gives an empty list, and an error midway ends
    // the walk with the files found so far.
    for (auto it = fs::recursive_directory_iterator(contentRoot, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    // Directory order is unspecified, so sorting keeps the results in the same order from run to
    // run.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

std::vector<std::string> collectIncludes(const fs::path& contentRoot) {
    std::vector<std::string> out;
    for (const auto& path : contentJson(contentRoot)) {
        std::vector<ContentError> ignored;
        if (auto doc = SceneLoader::readJson(path, path.string(), ignored)) includes(*doc, out);
    }
    return out;
}

std::vector<SpriteName> collectContentFiles(const fs::path& contentRoot) {
    std::vector<SpriteName> out;
    for (const auto& path : contentJson(contentRoot)) {
        const std::string label = path.lexically_relative(contentRoot).generic_string();
        std::vector<ContentError> ignored;  // unreadable files are the scene check's to report
        if (auto doc = SceneLoader::readJson(path, label, ignored)) walk(*doc, label, "", out);
    }
    return out;
}

}  // namespace tricklet
