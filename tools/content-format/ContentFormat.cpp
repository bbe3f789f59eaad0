/*
 * Rewrites JSON text so that a value sits on one line when it fits and is otherwise opened up by
 * one level, with the same test applied again to its children. format() parses the text into a
 * document that keeps the written key order, and write() recurses through it, asking oneLine() for
 * the flat form at each level. formattedFiles() separately lists the files held to this layout.
 */
#include "tools/content-format/ContentFormat.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace tricklet {

namespace {

using Ordered = nlohmann::ordered_json;

// Puts a space after commas and colons, which dump() without an indent does not: [1,2] becomes [1,
// 2].
std::string oneLine(const Ordered& j) {
    if (j.is_object()) {
        if (j.empty()) return "{}";
        std::string s = "{";
        bool first = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            s += (first ? "" : ", ") + Ordered(it.key()).dump() + ": " + oneLine(it.value());
            first = false;
        }
        return s + "}";
    }
    if (j.is_array()) {
        if (j.empty()) return "[]";
        std::string s = "[";
        for (size_t i = 0; i < j.size(); ++i) s += (i ? ", " : "") + oneLine(j[i]);
        return s + "]";
    }
    return j.dump(-1, ' ', false, Ordered::error_handler_t::strict);
}

// `lead` is what stands before the value on its line (indent and key), `tail` what
// follows it (a comma), so the width test sees the whole line.
void write(const Ordered& j, int indent, size_t lead, size_t tail, std::string& out) {
    const std::string flat = oneLine(j);
    // Scalars and empty containers have nothing to break, so they go out flat even past the width.
    // Sizes are in bytes, so a non-ASCII character counts as more than one.
    if ((!j.is_structured() || j.empty()) ||
        lead + flat.size() + tail <= static_cast<size_t>(ContentFormat::kWidth)) {
        out += flat;
        return;
    }
    const std::string pad(static_cast<size_t>(indent + 2), ' ');
    const bool object = j.is_object();
    out += object ? "{\n" : "[\n";
    size_t i = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++i) {
        const bool last = i + 1 == j.size();
        out += pad;
        size_t keyLead = pad.size();
        if (object) {
            const std::string key = Ordered(it.key()).dump() + ": ";
            out += key;
            keyLead += key.size();
        }
        // For a top-level key "pos" the lead is 2 spaces plus 7 characters, so with a comma after
        // it a value of up to 90 bytes stays on the line.
        write(it.value(), indent + 2, keyLead, last ? 0 : 1, out);
        out += last ? "\n" : ",\n";
    }
    out += std::string(static_cast<size_t>(indent), ' ') + (object ? "}" : "]");
}

}  // namespace

Result<std::string> ContentFormat::format(const std::string& text) {
    Ordered j;
    try {
        j = Ordered::parse(text);
    } catch (const Ordered::parse_error& e) {
        return fail(std::string("not valid JSON: ") + e.what());
    }
    std::string out;
    write(j, 0, 0, 0, out);
    out += "\n";
    return out;
}

const std::vector<std::string>& ContentFormat::formattedFolders() {
    // Scenes follow as their owners convert them.
    static const std::vector<std::string> folders{"stages", "clips", "prefabs"};
    return folders;
}

std::vector<fs::path> ContentFormat::formattedFiles(const fs::path& content) {
    std::vector<fs::path> out;
    for (const auto& folder : formattedFolders()) {
        // Fresh for each folder, so a missing one adds nothing and the next is still read.
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(content / folder, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file() && it->path().extension() == ".json")
                out.push_back(it->path().lexically_relative(content));
    }
    // Sorts across the folders, so clips come before stages whatever the order in
    // formattedFolders().
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace tricklet
