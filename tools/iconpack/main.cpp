// iconpack: copies the icons that the game's content names ("icon:NAME" anywhere in a
// content JSON file, or a line of content/art/icons.txt for icons chosen in code) out of
// the icon set's single JSON file into one small SVG file per icon, so the game ships and
// loads only what it shows.
//
//   iconpack --set icons.json --content content --list content/art/icons.txt --out build/icons
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

struct Args {
    fs::path set, content, list, out;
};

// Reads the arguments as flag and value pairs; an unknown flag fails, and a repeated one
// overwrites the earlier value. Only --list may be left out, in which case its path stays empty.
bool parseArgs(int argc, char** argv, Args& a) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string k = argv[i];
        if (k == "--set")
            a.set = argv[i + 1];
        else if (k == "--content")
            a.content = argv[i + 1];
        else if (k == "--list")
            a.list = argv[i + 1];
        else if (k == "--out")
            a.out = argv[i + 1];
        else
            return false;
    }
    return !a.set.empty() && !a.content.empty() && !a.out.empty();
}

// A file that cannot be opened reads as empty text, which the JSON parser then rejects, so callers
// that parse the result report it as invalid.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every "icon:NAME" string in a JSON document, with the file that names it first.
void collect(const Json& j, const fs::path& file, std::map<std::string, fs::path>& names) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        // The prefix is 5 characters long, so "icon:star" is stored as "star" and a bare "icon:"
        // is skipped. emplace() leaves an existing entry alone, which is what keeps the first
        // file.
        if (s.starts_with("icon:") && s.size() > 5) names.emplace(s.substr(5), file);
    } else if (j.is_structured()) {
        for (const auto& v : j) collect(v, file, names);
    }
}

// Returns false rather than a partial list, because main() deletes the icons that are not in it.
// The content is read before the list file, so a name found in both is reported against the
// content file.
bool scanContent(const Args& a, std::map<std::string, fs::path>& names) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(a.content, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        const Json j = Json::parse(readFile(it->path()), nullptr, false);
        if (j.is_discarded()) {
            std::cerr << "iconpack: " << it->path().string() << " is not valid JSON\n";
            return false;
        }
        collect(j, it->path(), names);
    }
    // The loop also ends when the iterator fails, so this check tells a broken walk from a
    // finished one.
    if (ec) {
        std::cerr << "iconpack: cannot read the content folder " << a.content.string() << ": "
                  << ec.message() << "\n";
        return false;
    }
    if (!a.list.empty() && fs::exists(a.list)) {
        std::istringstream in(readFile(a.list));
        // Lines hold the bare name without "icon:". A comment needs its # in the first column, and
        // leading spaces stay part of the name.
        for (std::string line; std::getline(in, line);) {
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
            if (!line.empty() && line[0] != '#') names.emplace(line, a.list);
        }
    }
    return true;
}

// Content writes names with underscores ("glowing_star"); the set uses hyphens.
const Json* findIcon(const Json& set, const std::string& name, bool& hFlip) {
    std::string key = name;
    for (char& c : key)
        if (c == '_') c = '-';
    // Indexing a const document needs the key to exist; main() has checked "icons" before any
    // call.
    const Json& icons = set["icons"];
    // Static, so the reference below can bind to it without copying the alias table.
    static const Json noAliases = Json::object();
    const Json& aliases =
        set.contains("aliases") && set["aliases"].is_object() ? set["aliases"] : noAliases;
    // The limit stops aliases that point at each other. Four lookups resolve a name through at
    // most three aliases; a longer chain counts as not found.
    for (int depth = 0; depth < 4; ++depth) {
        if (auto it = icons.find(key); it != icons.end()) return &*it;
        auto alias = aliases.find(key);
        if (alias == aliases.end() || !alias->is_object() || !alias->contains("parent"))
            return nullptr;
        // Toggled rather than set, so two mirrored aliases in a row cancel out. The caller must
        // pass in false to start with.
        if (alias->value("hFlip", false)) hFlip = !hFlip;
        key = (*alias)["parent"].get<std::string>();
    }
    return nullptr;
}

std::string svgOf(const Json& set, const Json& icon, bool hFlip) {
    // Sizes come from the icon, then from the set's default, then 16.
    const int w = icon.value("width", set.value("width", 16));
    const int h = icon.value("height", set.value("height", 16));
    const int left = icon.value("left", 0), top = icon.value("top", 0);
    std::string body = icon.value("body", "");
    // Mirrors the drawing within its own box: x becomes 2 * left + w - x. With left 0 and width
    // 16, a point at 3 moves to 13, and the edges 0 and 16 swap.
    if (hFlip)
        body = "<g transform=\"translate(" + std::to_string(2 * left + w) + " 0) scale(-1 1)\">" +
               body + "</g>";
    std::ostringstream s;
    s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
      << "\" viewBox=\"" << left << ' ' << top << ' ' << w << ' ' << h << "\">" << body
      << "</svg>\n";
    return s.str();
}

// Writes only when the text changed, so the build does not redo what depends on it.
bool writeIfChanged(const fs::path& p, const std::string& text) {
    std::error_code ec;
    if (fs::exists(p, ec) && readFile(p) == text) return true;
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    Args a;
    if (!parseArgs(argc, argv, a)) {
        std::cerr << "usage: iconpack --set ICONS.json --content DIR [--list FILE] --out DIR\n";
        return 2;
    }
    if (!fs::exists(a.set)) {
        std::cerr << "iconpack: the icon set is not installed (" << a.set.string()
                  << " is missing); run scripts/setup, which installs it with npm\n";
        return 1;
    }
    const Json set = Json::parse(readFile(a.set), nullptr, false);
    if (set.is_discarded() || !set.contains("icons") || !set["icons"].is_object()) {
        std::cerr << "iconpack: " << a.set.string() << " is not an icon set\n";
        return 1;
    }
    std::map<std::string, fs::path> names;
    // Returning here, before the output folder is touched, leaves the icons of the previous run in
    // place.
    if (!scanContent(a, names)) return 1;

    std::error_code ec;
    fs::create_directories(a.out, ec);
    // Cleared on a bad icon instead of returning, so one run reports every name that fails.
    bool ok = true;
    std::set<std::string> written;
    for (const auto& [name, file] : names) {
        // The name becomes a file name directly under the output folder, so path separators and a
        // leading dot are refused.
        if (name.find_first_of("/\\") != std::string::npos || name.starts_with(".")) {
            std::cerr << "iconpack: " << file.string() << " names the icon \"" << name
                      << "\", which is not a plain name\n";
            ok = false;
            continue;
        }
        // Must start afresh for each icon, since findIcon() only toggles it.
        bool hFlip = false;
        const Json* icon = findIcon(set, name, hFlip);
        if (!icon) {
            std::cerr << "iconpack: " << file.string() << " names icon:" << name
                      << ", which the icon set does not have\n";
            ok = false;
            continue;
        }
        // The file keeps the content's spelling: "glowing_star" is looked up as "glowing-star" but
        // written as glowing_star.svg.
        if (!writeIfChanged(a.out / (name + ".svg"), svgOf(set, *icon, hFlip))) {
            std::cerr << "iconpack: cannot write " << (a.out / (name + ".svg")).string() << "\n";
            ok = false;
        }
        // Names that were refused or not found never get here, so an SVG left from an earlier run
        // under such a name is removed below, even though this run fails.
        written.insert(name + ".svg");
    }
    // Icons the content no longer names leave the build tree too.
    for (auto& e : fs::directory_iterator(a.out, ec))
        if (e.path().extension() == ".svg" && !written.count(e.path().filename().string()))
            fs::remove(e.path(), ec);
    // A failed run ends before the stamp is written, so an earlier stamp stays as it was.
    if (!ok) return 1;

    // The set is ordered, so the same icons give the same stamp text. Unlike the SVG files, the
    // stamp is rewritten on every successful run, even when nothing changed.
    std::string stamp;
    for (const auto& n : written) stamp += n + "\n";
    std::ofstream(a.out / "icons.stamp", std::ios::trunc) << stamp;
    std::cout << "iconpack: " << written.size() << " icons in " << a.out.string() << "\n";
    return 0;
}
