#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace tricklet {

// Where the program finds its own files, worked out from where the program itself lies, so
// an installed copy runs under any prefix (and from a DESTDIR staging folder) with no option:
//   installed:   <prefix>/bin/tricklet   ->  <prefix>/share/tricklet/content and .../icons
//   build tree:  <build>/app/tricklet    ->  <source>/content and <build>/icons
// A content folder named by the player (--content, $TRICKLET_CONTENT) always wins; the icons
// and fonts are still found as above.
class InstallPaths {
  public:
    // What the build knows about itself, handed over by the program once.
    struct Build {
        std::filesystem::path buildDir;       // the build tree the program was built in
        std::filesystem::path sourceContent;  // the source tree's content folder
        std::filesystem::path buildIcons;     // the icons that build extracted
        std::filesystem::path dataFromBin;    // the data folder, relative to the program's folder
    };
    struct Found {
        std::filesystem::path content;  // empty when none was found (see `error`)
        std::filesystem::path icons;
        std::vector<std::filesystem::path> fontDirs;  // searched in this order
        bool fromBuildTree = false;
        std::string error;  // why no content folder was found, naming where it looked
    };

    // The folders for the program at `exe`. `contentOverride`, when not empty, is the
    // content folder. Reads only the file system (and $XDG_DATA_DIRS for the fonts).
    static Found resolve(const std::filesystem::path& exe, const Build& build,
                         const std::filesystem::path& contentOverride = {});
    // The running program's own file (empty where the system cannot say).
    static std::filesystem::path currentExecutable();
    // resolve() for the running program, with --content's value or else $TRICKLET_CONTENT
    // as the override; the result also becomes current().
    static const Found& find(const Build& build, const std::string& contentOption);

    // The folders the running program found (fonts read them), kept by the current Runtime
    // (the runtime host sets them); until then, the system's font folders only.
    static const Found& current();
    static void setCurrent(Found found);

    // Folders that may hold the game's fonts below one data folder such as /usr/share.
    static std::vector<std::filesystem::path> fontDirsBelow(const std::filesystem::path& share);
    // The system's data folders: $XDG_DATA_DIRS (default /usr/local/share:/usr/share), and
    // /usr/share always, last.
    static std::vector<std::filesystem::path> systemDataDirs();
};

}  // namespace tricklet
