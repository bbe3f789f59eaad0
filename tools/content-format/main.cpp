// content-format: writes content JSON in the content's layout (see ContentFormat.h).
//
//   content-format CONTENT_DIR            rewrite the formatted folders' files in place
//   content-format --check CONTENT_DIR    list the files that are not in the layout; exit 1
//   content-format FILE.json ...          rewrite these files
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tools/content-format/ContentFormat.h"

namespace fs = std::filesystem;

namespace {

std::optional<std::string> readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream buf;
    buf << in.rdbuf();
    return buf.str();
}

enum class Outcome { Failed, InLayout, Changed };

// Formats one file (or, checking, only compares it); Changed when it was (or would be)
// rewritten.
Outcome handle(const fs::path& file, const std::string& label, bool check) {
    const std::optional<std::string> text = readFile(file);
    if (!text) {
        std::cerr << label << ": cannot read the file\n";
        return Outcome::Failed;
    }
    const auto formatted = tricklet::ContentFormat::format(*text);
    if (!formatted) {
        std::cerr << label << ": " << formatted.error() << "\n";
        return Outcome::Failed;
    }
    if (formatted.value() == *text) return Outcome::InLayout;
    if (check) return Outcome::Changed;
    // Written beside it and moved over it, so an interrupted run leaves the file whole.
    const fs::path temp = file.string() + ".formatting";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << formatted.value();
        if (!out.good()) {
            std::cerr << label << ": cannot write the file\n";
            return Outcome::Failed;
        }
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
    if (ec) {
        std::cerr << label << ": cannot replace the file (" << ec.message() << ")\n";
        fs::remove(temp, ec);
        return Outcome::Failed;
    }
    return Outcome::Changed;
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
        const Outcome outcome = handle(file, label, check);
        if (outcome == Outcome::Failed) ++failed;
        if (outcome == Outcome::Changed) {
            ++differing;
            std::cout << (check ? "not in the content layout: " : "formatted: ") << label << "\n";
        }
    }
    if (check && differing)
        std::cout << "content-format: run tools/content-format on the content folder\n";
    return failed ? 2 : (check && differing ? 1 : 0);
}
