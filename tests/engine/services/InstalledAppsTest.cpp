/*
 * Checks which application ids are read from the .desktop files of several data directories, and
 * which directories are searched by default. An earlier directory wins over a later one for the
 * same id.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "backends/desktop/XdgInstalledApps.h"
#include "tests/support/TempDir.h"

using namespace tricklet;

namespace {

TEST(InstalledApps, DesktopFileIdsOfEveryDataDirectory) {
    TempDir home, system, flatpak;
    const std::string entry = "[Desktop Entry]\nType=Application\nName=X\n";
    home.write("applications/org.example.Mine.desktop", entry);
    // The user's own copy hides the system's one: that application is gone for them.
    home.write("applications/org.example.Removed.desktop", entry + "Hidden = true\n");
    system.write("applications/org.example.Removed.desktop", entry);
    // A subfolder becomes part of the id, joined with a dash: kde/org.kde.Thing.desktop gives
    // kde-org.kde.Thing.
    system.write("applications/kde/org.kde.Thing.desktop", entry);
    // Neither line hides the entry: HiddenFlag is another key, and the real Hidden stands in
    // another group.
    system.write("applications/org.example.NotHidden.desktop",
                 entry + "HiddenFlag=true\n[Desktop Action x]\nHidden=true\n");
    system.write("applications/readme.txt", "not an application");
    flatpak.write("applications/com.tricklet.Other.desktop", entry);

    // The directory that does not exist is passed over without an error.
    XdgInstalledApps query({home.path(), system.path(), "/nonexistent/dir", flatpak.path()});
    auto result = query.installedPackages();
    std::sort(result.packageNames.begin(), result.packageNames.end());
    EXPECT_EQ(result.packageNames,
              (std::vector<std::string>{"com.tricklet.Other", "kde-org.kde.Thing",
                                        "org.example.Mine", "org.example.NotHidden"}));
    EXPECT_EQ(result.error, "");
}

TEST(InstalledApps, StandardDirectoriesFollowTheEnvironmentAndIncludeFlatpak) {
    setenv("XDG_DATA_HOME", "/x/home", 1);
    // The empty piece between the two colons must not become a directory.
    setenv("XDG_DATA_DIRS", "/x/a::/x/b", 1);
    const auto dirs = XdgInstalledApps::standardDataDirs();
    // Guards the indexing below; further directories may stand between /x/b and the last.
    ASSERT_GE(dirs.size(), 4u);
    EXPECT_EQ(dirs[0], "/x/home");
    EXPECT_EQ(dirs[1], "/x/a");
    EXPECT_EQ(dirs[2], "/x/b");
    EXPECT_EQ(dirs.back(), "/var/lib/flatpak/exports/share");
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_DATA_DIRS");
}

}  // namespace
