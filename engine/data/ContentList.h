#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/SceneAsset.h"

namespace tricklet {

// A content file that is one list under a key ({"items": [...]}), read and checked: the
// list, or nothing when the file does not read or has another shape (said in `errors`,
// `shape` naming the form it must have).
inline std::optional<Json> readContentList(const std::filesystem::path& contentRoot,
                                           const std::string& file, const char* key,
                                           const std::string& shape,
                                           std::vector<ContentError>& errors) {
    auto doc = SceneLoader::readJson(contentRoot / file, file, errors);
    if (!doc) return std::nullopt;
    const auto list = doc->is_object() ? doc->find(key) : doc->end();
    if (!doc->is_object() || list == doc->end() || !list->is_array()) {
        errors.push_back({file, "", shape});
        return std::nullopt;
    }
    return std::move(*list);
}

}  // namespace tricklet
