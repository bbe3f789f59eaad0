#include "backends/sdl/ContentArt.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "backends/sdl/SpriteCache.h"

namespace tricklet {
namespace fs = std::filesystem;

namespace {
// Walks the document with a stack of its own: content nested 100,000 deep must not
// overflow the call stack before the loader can report it.
void collect(const nlohmann::json& root, std::set<std::string>& out) {
    std::vector<const nlohmann::json*> todo{&root};
    while (!todo.empty()) {
        const nlohmann::json& j = *todo.back();
        todo.pop_back();
        if (j.is_string()) {
            const auto& s = j.get_ref<const std::string&>();
            if ((s.starts_with("icon:") && s.size() > 5) || (s.starts_with("art:") && s.size() > 4))
                out.insert(s);
        } else if (j.is_structured()) {
            for (const auto& v : j) todo.push_back(&v);
        }
    }
}
}  // namespace

std::set<std::string> contentSprites(const fs::path& root) {
    std::set<std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // A file that is not JSON is the scene loader's to report, with its line.
        const auto j = nlohmann::json::parse(text.str(), nullptr, false);
        if (!j.is_discarded()) collect(j, out);
    }
    return out;
}

std::string checkContentArt(const fs::path& root) {
    std::string errors;
    for (const auto& name : contentSprites(root)) {
        const std::string e = SpriteCache::check(name, root);
        if (!e.empty()) errors += (errors.empty() ? "" : "\n") + e;
    }
    return errors;
}

}  // namespace tricklet
