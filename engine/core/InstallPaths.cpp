#include "engine/core/InstallPaths.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "engine/core/Runtime.h"

namespace tricklet {
namespace fs = std::filesystem;

namespace {

bool isDir(const fs::path& p) {
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}

// A content folder is one with scenes in it; anything else is a wrong guess.
bool hasContent(const fs::path& p) {
    return isDir(p / "scenes");
}

fs::path normal(const fs::path& p) {
    std::error_code ec;
    fs::path n = fs::weakly_canonical(p, ec);
    return ec ? p.lexically_normal() : n;
}

// True when `p` lies inside `dir` (both made absolute and free of symbolic links first).
bool isInside(const fs::path& p, const fs::path& dir) {
    if (p.empty() || dir.empty()) return false;
    const fs::path a = normal(p), b = normal(dir);
    const auto bEnd = std::mismatch(b.begin(), b.end(), a.begin(), a.end()).first;
    // A trailing separator leaves an empty last element in `b`.
    return bEnd == b.end() || (std::next(bEnd) == b.end() && bEnd->empty());
}

void addUnique(std::vector<fs::path>& dirs, const fs::path& dir) {
    fs::path n = dir.lexically_normal();
    if (!n.has_filename() && n.has_relative_path()) n = n.parent_path();  // "a/b/" is "a/b"
    if (std::find(dirs.begin(), dirs.end(), n) == dirs.end()) dirs.push_back(n);
}

}  // namespace

std::vector<fs::path> InstallPaths::fontDirsBelow(const fs::path& share) {
    // Where Debian's fonts-noto-core and fonts-noto-cjk put Noto Sans and its CJK collection.
    return {share / "fonts" / "truetype" / "noto", share / "fonts" / "opentype" / "noto"};
}

std::vector<fs::path> InstallPaths::systemDataDirs() {
    std::vector<fs::path> dirs;
    const char* env = std::getenv("XDG_DATA_DIRS");
    std::stringstream list(env && *env ? env : "/usr/local/share:/usr/share");
    for (std::string item; std::getline(list, item, ':');)
        // Relative entries are invalid there and would depend on the working folder.
        if (!item.empty() && fs::path(item).is_absolute()) addUnique(dirs, item);
    addUnique(dirs, "/usr/share");
    return dirs;
}

namespace {

// The first of `contents` that holds the game's content; else the error naming them all.
void findContent(const std::vector<fs::path>& contents, const InstallPaths::Build& build,
                 InstallPaths::Found& found) {
    for (const fs::path& c : contents) {
        if (!hasContent(c)) continue;
        found.content = c;
        found.fromBuildTree = c == build.sourceContent;
        return;
    }
    std::string where;
    for (const fs::path& c : contents)
        if (!c.empty()) where += (where.empty() ? "" : ", ") + c.string();
    found.error = "the game's content is not where it was installed (looked in " +
                  (where.empty() ? std::string("no folder") : where) +
                  "); name its folder with --content DIR";
}

// The first icon folder there is; else the first named (the art check then names each icon
// it cannot find there).
fs::path firstIcons(const std::vector<fs::path>& icons) {
    for (const fs::path& i : icons)
        if (isDir(i)) return i;
    for (const fs::path& i : icons)
        if (!i.empty()) return i;
    return {};
}

}  // namespace

InstallPaths::Found InstallPaths::resolve(const fs::path& exe, const Build& build,
                                          const fs::path& contentOverride) {
    Found found;
    const bool inBuild = isInside(exe, build.buildDir);
    const fs::path data = exe.empty() || build.dataFromBin.empty()
                              ? fs::path()
                              : (exe.parent_path() / build.dataFromBin).lexically_normal();

    // Run from the build tree, the tree's own files come first; anywhere else the files
    // installed beside the program do, and the build tree is the fallback of a program
    // copied out of it.
    std::vector<fs::path> contents, icons;
    const fs::path installedContent = data.empty() ? fs::path() : data / "content";
    const fs::path installedIcons = data.empty() ? fs::path() : data / "icons";
    if (inBuild) {
        contents = {build.sourceContent, installedContent};
        icons = {build.buildIcons, installedIcons};
    } else {
        contents = {installedContent, build.sourceContent};
        icons = {installedIcons, build.buildIcons};
    }

    if (!contentOverride.empty())
        found.content = contentOverride;
    else
        findContent(contents, build, found);
    found.icons = firstIcons(icons);

    // The fonts: beside the installed program first (a prefix of its own may carry them),
    // then the system's data folders.
    if (!data.empty() && !inBuild)
        for (const fs::path& d : fontDirsBelow(data.parent_path())) addUnique(found.fontDirs, d);
    for (const fs::path& share : systemDataDirs())
        for (const fs::path& d : fontDirsBelow(share)) addUnique(found.fontDirs, d);
    return found;
}

fs::path InstallPaths::currentExecutable() {
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    return ec ? fs::path() : exe;
}

const InstallPaths::Found& InstallPaths::find(const Build& build,
                                              const std::string& contentOption) {
    fs::path override = contentOption;
    if (override.empty())
        if (const char* env = std::getenv("TRICKLET_CONTENT"); env && *env) override = env;
    setCurrent(resolve(currentExecutable(), build, override));
    return current();
}

namespace {
InstallPaths::Found systemFontsOnly() {
    InstallPaths::Found f;
    for (const fs::path& share : InstallPaths::systemDataDirs())
        for (const fs::path& d : InstallPaths::fontDirsBelow(share)) addUnique(f.fontDirs, d);
    return f;
}
// What the running program found, one per runtime (the runtime host sets it).
struct CurrentPaths {
    InstallPaths::Found found = systemFontsOnly();
};
InstallPaths::Found& currentFound() {
    return Runtime::current().state<CurrentPaths>().found;
}
}  // namespace

const InstallPaths::Found& InstallPaths::current() {
    return currentFound();
}

void InstallPaths::setCurrent(Found found) {
    currentFound() = std::move(found);
}

}  // namespace tricklet
