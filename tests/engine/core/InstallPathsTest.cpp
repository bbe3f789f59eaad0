// Where the program finds its content, icons and fonts: installed under a prefix, run from
// its build tree, copied elsewhere, or told.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "engine/core/InstallPaths.h"
#include "tests/support/TempDir.h"

namespace tricklet {
namespace {
namespace fs = std::filesystem;

// A source tree, a build tree inside it (with a stray data folder where an install into the
// build tree would put one) and an installed prefix, all below one temporary folder.
struct Trees {
    TempDir root;
    // The files are empty because only their presence matters here. The one under
    // src/build/ci/share is the trap: it sits just where ../share/tricklet leads from
    // src/build/ci/app.
    Trees() {
        for (const char* file :
             {"src/content/scenes/Main.json", "src/build/ci/app/tricklet",
              "src/build/ci/icons/key.svg", "src/build/ci/share/tricklet/content/scenes/Main.json",
              "prefix/bin/tricklet", "prefix/share/tricklet/content/scenes/Main.json",
              "prefix/share/tricklet/icons/key.svg", "empty/bin/tricklet", "elsewhere/tricklet",
              "mine/scenes/Main.json"})
            root.write(file, "");
    }
    fs::path at(const char* p) const { return root.path() / p; }
    // Gives the paths a build would record. With sourceStillThere false the content path points
    // into "gone", which the constructor does not create, as if the source tree had been deleted.
    InstallPaths::Build build(bool sourceStillThere = true) const {
        InstallPaths::Build b;
        b.buildDir = at("src/build/ci");
        b.sourceContent = sourceStillThere ? at("src/content") : at("gone/content");
        b.buildIcons = at("src/build/ci/icons");
        // Relative to the program's own folder: from prefix/bin it leads to prefix/share/tricklet.
        b.dataFromBin = "../share/tricklet";
        return b;
    }
};

TEST(InstallPaths, FindsTheContentAndIconsOfWhereverTheProgramRunsFrom) {
    Trees t;
    struct Case {
        const char* name;
        const char* exe;
        // Null stands for no override and is passed to resolve as an empty path.
        const char* override;
        const char* content;  // expected, below the root; null: none found
        const char* icons;
        bool fromBuildTree;
    };
    // An installed program uses the data beside its bin folder. One in the build tree uses the
    // source content despite the stray copy, and one copied elsewhere finds no ../share/tricklet
    // and falls back to the recorded paths. An override replaces the content only: the icons are
    // still found by location, and fromBuildTree is false even for a program in the build tree.
    const Case cases[] = {
        {"installed", "prefix/bin/tricklet", nullptr, "prefix/share/tricklet/content",
         "prefix/share/tricklet/icons", false},
        {"build tree", "src/build/ci/app/tricklet", nullptr, "src/content", "src/build/ci/icons",
         true},
        {"copied out of the build tree", "elsewhere/tricklet", nullptr, "src/content",
         "src/build/ci/icons", true},
        {"told, installed", "prefix/bin/tricklet", "mine", "mine", "prefix/share/tricklet/icons",
         false},
        {"told, build tree", "src/build/ci/app/tricklet", "mine", "mine", "src/build/ci/icons",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = InstallPaths::resolve(t.at(c.exe), t.build(),
                                                 c.override ? t.at(c.override) : fs::path());
        // Paths compare element by element, so a result still holding "bin/.." would not be equal;
        // resolve has to return it tidied.
        EXPECT_EQ(found.content, t.at(c.content));
        EXPECT_EQ(found.icons, t.at(c.icons));
        EXPECT_EQ(found.fromBuildTree, c.fromBuildTree);
        EXPECT_TRUE(found.error.empty()) << found.error;
    }
}

TEST(InstallPaths, AnInstallWithoutItsDataSaysWhereItLookedAndHowToTellIt) {
    Trees t;
    // Neither source of content exists here: nothing lies beside empty/bin, and build(false)
    // records a folder that is not there. The error must name both places and the --content
    // option.
    const auto found = InstallPaths::resolve(t.at("empty/bin/tricklet"), t.build(false));
    EXPECT_TRUE(found.content.empty());
    EXPECT_NE(found.error.find(t.at("empty/share/tricklet/content").string()), std::string::npos)
        << found.error;
    EXPECT_NE(found.error.find(t.at("gone/content").string()), std::string::npos) << found.error;
    EXPECT_NE(found.error.find("--content"), std::string::npos) << found.error;
    // Told where the content is, it runs (the icons are then reported by the art check).
    const auto told =
        InstallPaths::resolve(t.at("empty/bin/tricklet"), t.build(false), t.at("mine"));
    EXPECT_EQ(told.content, t.at("mine"));
    EXPECT_FALSE(told.icons.empty());
}

// Restores an environment variable when the test ends.
struct EnvGuard {
    const char* name;
    // Kept as a copy, since the pointer from getenv may go stale once the variable is changed.
    // Empty optional means the variable was unset, which is different from being set to an empty
    // string.
    std::optional<std::string> old;
    // Only the pointer to the name is stored, so the name must outlive the guard, as a string
    // literal does.
    explicit EnvGuard(const char* n) : name(n) {
        if (const char* v = std::getenv(n)) old = v;
    }
    ~EnvGuard() {
        if (old)
            setenv(name, old->c_str(), 1);
        else
            unsetenv(name);
    }
};

TEST(InstallPaths, FontsAreLookedForBesideTheInstallThenInTheSystemDataFolders) {
    Trees t;
    // Must come before the first setenv, or the test's own value would be the one restored.
    EnvGuard guard("XDG_DATA_DIRS");
    // Splits into four entries: an absolute path, a relative one, an empty one between the two
    // colons, and /usr/share with a trailing slash, which has to be dropped for the comparison to
    // hold.
    setenv("XDG_DATA_DIRS", "/opt/games/share:relative/share::/usr/share/", 1);
    EXPECT_EQ(InstallPaths::systemDataDirs(),
              (std::vector<fs::path>{"/opt/games/share", "/usr/share"}))
        << "relative and empty entries are skipped, and /usr/share is never lost";

    const auto installed = InstallPaths::resolve(t.at("prefix/bin/tricklet"), t.build());
    // The install's own share folder comes first, then the system folders in their listed order,
    // with truetype ahead of opentype in each. The font folders under the prefix are not created
    // by Trees, so a folder is listed whether or not it exists.
    const std::vector<fs::path> expected = {
        t.at("prefix/share/fonts/truetype/noto"), t.at("prefix/share/fonts/opentype/noto"),
        "/opt/games/share/fonts/truetype/noto",   "/opt/games/share/fonts/opentype/noto",
        "/usr/share/fonts/truetype/noto",         "/usr/share/fonts/opentype/noto"};
    EXPECT_EQ(installed.fontDirs, expected);

    // With the variable unset the list falls back to /usr/local/share and then /usr/share.
    unsetenv("XDG_DATA_DIRS");
    const auto build = InstallPaths::resolve(t.at("src/build/ci/app/tricklet"), t.build());
    EXPECT_EQ(build.fontDirs,
              (std::vector<fs::path>{
                  "/usr/local/share/fonts/truetype/noto", "/usr/local/share/fonts/opentype/noto",
                  "/usr/share/fonts/truetype/noto", "/usr/share/fonts/opentype/noto"}))
        << "a program in its build tree has no prefix of its own";
}

}  // namespace
}  // namespace tricklet
