// content-format: writes content JSON in the content's layout (see ContentFormat.h).
//
//   content-format CONTENT_DIR            rewrite the formatted folders' files in place
//   content-format --check CONTENT_DIR    list the files that are not in the layout; exit 1
//   content-format FILE.json ...          rewrite these files
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/content-format/ContentFormat.h"

namespace fs = std::filesystem;

namespace {

bool readFile(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::stringstream buf;
    buf << in.rdbuf();
    out = buf.str();
    return true;
}

// Formats one file; returns false on an error. `changed` says whether it was (or would
// be) rewritten.
bool handle(const fs::path& file, const std::string& label, bool check, bool& changed) {
    std::string text, formatted, error;
    if (!readFile(file, text)) {
        std::cerr << label << ": cannot read the file\n";
        return false;
    }
    if (!tricklet::ContentFormat::format(text, formatted, error)) {
        std::cerr << label << ": " << error << "\n";
        return false;
    }
    changed = formatted != text;
    if (!changed || check) return true;
    // Written beside it and moved over it, so an interrupted run leaves the file whole.
    const fs::path temp = file.string() + ".formatting";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << formatted;
        if (!out.good()) {
            std::cerr << label << ": cannot write the file\n";
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
    if (ec) {
        std::cerr << label << ": cannot replace the file (" << ec.message() << ")\n";
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--check") {
            check = true;
        } else if (a == "--help" || a == "-h") {
            std::cout << "usage: content-format [--check] CONTENT_DIR | FILE.json...\n";
            return 0;
        } else if (a.starts_with("-")) {
            std::cerr << "content-format: unknown option \"" << a << "\"\n";
            return 2;
        } else {
            args.push_back(a);
        }
    }
    if (args.empty()) {
        std::cerr << "usage: content-format [--check] CONTENT_DIR | FILE.json...\n";
        return 2;
    }
    std::vector<std::pair<fs::path, std::string>> files;
    for (const auto& a : args) {
        if (fs::is_directory(a)) {
            for (const auto& rel : tricklet::ContentFormat::formattedFiles(a))
                files.emplace_back(fs::path(a) / rel, rel.generic_string());
        } else {
            files.emplace_back(a, a);
        }
    }
    int failed = 0, differing = 0;
    for (const auto& [file, label] : files) {
        bool changed = false;
        if (!handle(file, label, check, changed)) {
            ++failed;
            continue;
        }
        if (changed) {
            ++differing;
            std::cout << (check ? "not in the content layout: " : "formatted: ") << label << "\n";
        }
    }
    if (check && differing)
        std::cout << "content-format: run tools/content-format on the content folder\n";
    return failed ? 2 : (check && differing ? 1 : 0);
}
