// content-check: loads every scene and stage file of the content and reports, with file
// and JSON location, everything that would break in play. Exits 1 on any finding.
//
//   content-check [--icons DIR] CONTENT_DIR
#include <filesystem>
#include <iostream>
#include <string>

#include "tools/content-check/ContentCheck.h"

int main(int argc, char** argv) {
    std::filesystem::path content, icons = TRICKLET_ICON_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An --icons with nothing after it fails this test and ends in the last branch, as does a
        // second folder, with exit status 2.
        if (a == "--icons" && i + 1 < argc) {
            icons = argv[++i];
        } else if (a == "--help" || a == "-h") {
            std::cout << "usage: content-check [--icons DIR] CONTENT_DIR\n";
            return 0;
        } else if (content.empty() && !a.starts_with("-")) {
            content = a;
        } else {
            std::cerr << "content-check: unexpected argument \"" << a
                      << "\"\nusage: content-check [--icons DIR] CONTENT_DIR\n";
            return 2;
        }
    }
    // Status 2 stands for an unusable command line, which keeps it apart from the 1 that reports
    // errors in the content.
    if (content.empty() || !std::filesystem::is_directory(content / "scenes")) {
        std::cerr << "content-check: give the content folder (the one holding scenes/)\n";
        return 2;
    }
    tricklet::ContentCheck check(content, icons);
    const auto findings = check.run();
    for (const auto& f : findings) std::cout << f.text() << "\n";
    // Findings beyond this count are warnings: they are printed and tallied but do not change the
    // exit status. Three findings with one error end in "1 finding, 2 warnings" and status 1,
    // while two findings with no error end in status 0.
    const size_t errors = tricklet::errorCount(findings);
    std::cout << "content-check: " << check.scenesChecked() << " scenes, "
              << check.stageFilesChecked() << " stage files, " << errors
              << (errors == 1 ? " finding" : " findings") << ", " << findings.size() - errors
              << (findings.size() - errors == 1 ? " warning" : " warnings") << "\n";
    return errors == 0 ? 0 : 1;
}
