// Stores a player may really have: unreadable, replaced by a folder, written by another
// program, locked by a second copy of the game, on a full disk, or with no home folder. None
// of them may lose what can be read, crash or stall.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/TempDir.h"

using namespace tricklet;
namespace fs = std::filesystem;

namespace {

// Serves as both user and group id, in the chown calls and in the child process.
constexpr uid_t kNobody = 65534;

int errorLines(const LogCapture& log) {
    int n = 0;
    for (auto& l : log.lines()) n += l.level == LogLevel::Error ? 1 : 0;
    return n;
}

// Reads in binary so that bytes compare exactly; a file that cannot be opened gives an empty
// string.
std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Runs SQL on the file with a connection of its own, as another program would.
void sql(const fs::path& file, const std::string& statements) {
    sqlite3* db = nullptr;
    // sqlite3_open creates a missing file, so a case can start from an empty folder. A failed
    // ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// The int another process reads under `key` right now, or nothing.
std::optional<int> committed(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<int> out;
    // Read-only, so that looking neither creates a missing file nor changes the store under test.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        // If the table is missing, the prepare fails and st stays null. The calls below then
        // return an error code or do nothing, and the result stays empty.
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1;", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW) out = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    // Also needed after a failed open, since SQLite usually hands out a connection even then;
    // closing a null one does nothing.
    sqlite3_close(db);
    return out;
}

// Writes the progress through the store itself, then closes it and empties the memory, so that a
// later open can find the 5 only in the file.
void seedProgress(const fs::path& dir) {
    ASSERT_TRUE(PlayerPrefs::open(dir));
    PlayerPrefs::setInt("PLAY_OK_STAGE", 5);
    PlayerPrefs::setInt("STAGE4_Clear", 1);
    PlayerPrefs::close();
    PlayerPrefs::deleteAll();
}

struct Opened {
    PrefsOpenOutcome outcome;
    int playOk;  // the PLAY_OK_STAGE the game starts from
    int errors;  // error lines written while opening
    // Rows the open left out. It does not fit into the child's exit status, so openAsOrdinaryUser
    // reports 0.
    int skipped;
};

// The capture starts before the open so that its messages are counted. The result of open is
// ignored because failing is the expected end of some cases; the report tells them apart.
Opened openAndLook(const fs::path& dir) {
    LogCapture log;
    PlayerPrefs::open(dir);
    return {PlayerPrefs::openReport().outcome, PlayerPrefs::getInt("PLAY_OK_STAGE"),
            errorLines(log), PlayerPrefs::openReport().skippedRows};
}

// Root reads and writes any file, so the permission cases open the store in a child
// process running as an ordinary user; the child reports what it saw in its exit status.
Opened openAsOrdinaryUser(const fs::path& dir) {
    const pid_t pid = fork();
    if (pid == 0) {
        // The group goes first, because after setuid the process no longer has the right to change
        // it. When the tests do not run as root, the child simply keeps its user.
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(255);
        const Opened o = openAndLook(dir);
        // Packs three numbers into the eight bits of an exit status: the outcome above, then three
        // bits each for the stage and the error count, both capped at 7. An outcome of value 2
        // with stage 5 and one error gives 128 + 40 + 1 = 169; the parent gets back 169 / 64 = 2,
        // 21 % 8 = 5 and 169 % 8 = 1. _exit ends the child without running the test program's own
        // exit handlers.
        _exit(static_cast<int>(o.outcome) * 64 + std::min(o.playOk, 7) * 8 + std::min(o.errors, 7));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 255;
    // 255 stands for a child that could not change user or did not exit normally. The -1 values
    // match no case, so the test fails instead of taking this for a result.
    if (code == 255) return {PrefsOpenOutcome::Opened, -1, -1, 0};
    return {static_cast<PrefsOpenOutcome>(code / 64), (code / 8) % 8, code % 8, 0};
}

struct StoreCase {
    const char* name;
    // Builds the state found on disk. The folder is there already, the file only if this function
    // makes it.
    std::function<void(const fs::path& dir, const fs::path& file)> prepare;
    bool asOrdinaryUser;
    PrefsOpenOutcome outcome;
    int playOk;
    // Expected number of rows left out, compared only for cases opened in this process.
    // RowsWithANullKeyOrForeignValues has six rows and expects 5: the NULL key, the blob,
    // 10000000000 (beyond a 32-bit int), 1.5 and the key that is a blob. Only PLAY_OK_STAGE is
    // taken.
    int skipped;
};

class StoreCasesTest : public ::testing::TestWithParam<StoreCase> {
  protected:
    void TearDown() override {
        PlayerPrefs::close();
        PlayerPrefs::deleteAll();
    }
    TempDir dir;
};

}  // namespace

// Runs one row of the table below: prepare the disk, note the file's bytes, open, then compare
// both the report and what is left on disk. The checks after the open depend on the outcome, since
// a moved, an untouched and a usable file each promise something different.
TEST_P(StoreCasesTest, WhatCanBeReadIsNeverDropped) {
    const StoreCase& c = GetParam();
    const fs::path file = dir.path() / PlayerPrefs::kFileName;
    c.prepare(dir.path(), file);
    std::error_code ec;
    const bool wasFile = fs::is_regular_file(file, ec);
    // Taken after prepare and before the open, as this is the content that must survive. A folder
    // in the file's place has no bytes to compare and is left out by wasFile.
    const std::string before = wasFile ? bytesOf(file) : "";

    const Opened o = c.asOrdinaryUser ? openAsOrdinaryUser(dir.path()) : openAndLook(dir.path());
    EXPECT_EQ(o.outcome, c.outcome);
    EXPECT_EQ(o.playOk, c.playOk) << "the progress the game starts from";
    EXPECT_EQ(o.errors, 1) << "one error line says what happened";
    if (!c.asOrdinaryUser) {
        EXPECT_EQ(o.skipped, c.skipped);
    }

    // Reading openReport here works because the cases that expect MovedAside open the store in
    // this process; a child's report would be lost with the child.
    if (c.outcome == PrefsOpenOutcome::MovedAside) {
        EXPECT_TRUE(bytesOf(PlayerPrefs::openReport().movedTo) == before) << "kept as it was";
        // The fresh store takes the run's progress.
        PlayerPrefs::setInt("STAGE0_Clear", 1);
        // Read through a separate connection while the store is still open, so the value has to be
        // in the new file and not just in memory.
        EXPECT_EQ(committed(file, "STAGE0_Clear"), 1);
    } else if (c.outcome != PrefsOpenOutcome::Opened && wasFile) {
        EXPECT_TRUE(bytesOf(file) == before) << "a file that could not be opened stays untouched";
    }
    if (c.outcome != PrefsOpenOutcome::MovedAside) {
        for (auto& e : fs::directory_iterator(dir.path())) {
            EXPECT_EQ(e.path().filename().string().find(".broken-"), std::string::npos)
                << "nothing is moved aside";
        }
    }
    if (c.outcome == PrefsOpenOutcome::Opened) {
        PlayerPrefs::setInt("STAGE9_Clear", 1);
        EXPECT_EQ(committed(file, "STAGE9_Clear"), 1) << "writes still reach the file";
    }
    // Takes back the modes set by the permission cases before the fixture's folder goes away.
    chmod(dir.path().c_str(), 0700);
    chmod(file.c_str(), 0600);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, StoreCasesTest,
    ::testing::Values(
        StoreCase{"Unreadable",
                  [](const fs::path& dir, const fs::path& file) {
                      seedProgress(dir);
                      chown(dir.c_str(), kNobody, kNobody);
                      chown(file.c_str(), kNobody, kNobody);
                      // Without any mode bits even the owner cannot read the file. The child owns
                      // the folder and could rename the file, yet the expected outcome is
                      // MemoryOnly with nothing moved: unreadable does not mean broken.
                      chmod(file.c_str(), 0);
                  },
                  true, PrefsOpenOutcome::MemoryOnly, 0, 0},
        StoreCase{"ReadOnlyFile",
                  [](const fs::path& dir, const fs::path& file) {
                      seedProgress(dir);
                      chown(dir.c_str(), kNobody, kNobody);
                      chown(file.c_str(), kNobody, kNobody);
                      // Reading is still possible, so the game must start from stage 5 although
                      // nothing can be stored.
                      chmod(file.c_str(), 0444);
                  },
                  true, PrefsOpenOutcome::ReadOnly, 5, 0},
        StoreCase{"ReadOnlyFolder",
                  [](const fs::path& dir, const fs::path& file) {
                      seedProgress(dir);
                      // The file is handed to the child's user but the folder is not, and 0755
                      // lets others only list and enter it. SQLite creates its journal or log
                      // beside the database, so a writable file alone is not enough.
                      chown(file.c_str(), kNobody, kNobody);
                      chmod(dir.c_str(), 0755);
                  },
                  true, PrefsOpenOutcome::ReadOnly, 5, 0},
        StoreCase{"DirectoryInItsPlace",
                  [](const fs::path&, const fs::path& file) {
                      // The inner folder keeps the place non-empty, so a plain remove could not
                      // clear it away either.
                      fs::create_directories(file / "something");
                  },
                  false, PrefsOpenOutcome::MemoryOnly, 0, 0},
        StoreCase{"RowsWithANullKeyOrForeignValues",
                  [](const fs::path&, const fs::path& file) {
                      // A rowid table lets NULL into a primary key.
                      sql(file,
                          "CREATE TABLE prefs (key TEXT PRIMARY KEY, value);"
                          "INSERT INTO prefs VALUES (NULL, 1), ('PLAY_OK_STAGE', 5), "
                          "('blob', X'00ff'), ('huge', 10000000000), ('real', 1.5), "
                          "(X'41', 2);");
                  },
                  false, PrefsOpenOutcome::Opened, 5, 5},
        StoreCase{"ForeignPrefsTable",
                  [](const fs::path&, const fs::path& file) {
                      // The table has the expected name but neither a key nor a value column, so
                      // the 5 in it is not taken as progress.
                      sql(file,
                          "CREATE TABLE prefs (id INTEGER, name TEXT, data BLOB);"
                          "INSERT INTO prefs VALUES (1, 'PLAY_OK_STAGE', X'05');");
                  },
                  false, PrefsOpenOutcome::MovedAside, 0, 0},
        StoreCase{"PrefsTableWithoutAKey",
                  [](const fs::path&, const fs::path& file) {
                      // Here the column names fit, but nothing makes key unique. The store still
                      // counts this as foreign: the game starts from 0 and the file is moved
                      // aside.
                      sql(file,
                          "CREATE TABLE prefs (key TEXT, value);"
                          "INSERT INTO prefs VALUES ('PLAY_OK_STAGE', 5);");
                  },
                  false, PrefsOpenOutcome::MovedAside, 0, 0},
        StoreCase{"AnotherProgramsDatabase",
                  [](const fs::path&, const fs::path& file) {
                      // A valid database with no prefs table at all; it is moved aside whole
                      // rather than given a second table.
                      sql(file, "CREATE TABLE songs (title TEXT); INSERT INTO songs VALUES ('a');");
                  },
                  false, PrefsOpenOutcome::MovedAside, 0, 0},
        StoreCase{"NotADatabase",
                  [](const fs::path&, const fs::path& file) {
                      // The temporary stream closes at the end of this statement, so the text is
                      // on disk before the store opens.
                      std::ofstream(file) << "half a file, and not SQLite at all\n";
                  },
                  false, PrefsOpenOutcome::MovedAside, 0, 0}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

class StoreFailuresTest : public ::testing::Test {
  protected:
    void TearDown() override {
        PlayerPrefs::close();
        PlayerPrefs::deleteAll();
    }
    TempDir dir;
    // The same path the store uses inside dir, for the connections that look at it from outside.
    fs::path file() const { return dir.path() / PlayerPrefs::kFileName; }
};

TEST_F(StoreFailuresTest, ALockedStoreKeepsWritesPendingAndStoresThemLater) {
    seedProgress(dir.path());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first change. Others can
    // still read, which is why the open below succeeds.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);

    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::open(dir.path())) << "a lock does not stop reading";
    EXPECT_EQ(PlayerPrefs::getInt("PLAY_OK_STAGE"), 5);
    {
        PlayerPrefs::Batch clear;
        PlayerPrefs::setInt("STAGE5_Clear", 1);
        PlayerPrefs::setInt("PLAY_OK_STAGE", 6);
    }
    PlayerPrefs::setInt("SOUND_ON", 0);
    EXPECT_TRUE(PlayerPrefs::hasPendingWrites());
    EXPECT_EQ(PlayerPrefs::getInt("PLAY_OK_STAGE"), 6) << "play goes on with the new values";
    // Two commits have failed by now, the batch and SOUND_ON, but the player's log gets a single
    // line.
    EXPECT_EQ(errorLines(log), 1);

    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    PlayerPrefs::setInt("REVIEWED", 1);  // the next write takes the pending ones along
    EXPECT_FALSE(PlayerPrefs::hasPendingWrites());
    for (const char* key : {"STAGE5_Clear", "SOUND_ON", "REVIEWED"})
        EXPECT_TRUE(committed(file(), key).has_value()) << key;
    // The batch's 6 must replace the seeded 5, so pending writes are stored with their latest
    // values.
    EXPECT_EQ(committed(file(), "PLAY_OK_STAGE"), 6);

    // Locked again: this time the pause (save) is what stores it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
    PlayerPrefs::setInt("STAGE6_Clear", 1);
    EXPECT_TRUE(PlayerPrefs::hasPendingWrites());
    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    PlayerPrefs::save();
    EXPECT_EQ(committed(file(), "STAGE6_Clear"), 1);
    // The second lock made another write fail, and it adds no line of its own.
    EXPECT_EQ(errorLines(log), 1) << "said once";
    sqlite3_close(other);
}

TEST_F(StoreFailuresTest, AFullDiskStoresAClearAndItsUnlockTogetherOrNeither) {
    ASSERT_TRUE(PlayerPrefs::open(dir.path()));
    PlayerPrefs::setInt("PLAY_OK_STAGE", 3);
    PlayerPrefs::setInt("STAGE2_Clear", 1);
    // The file may not grow by one more byte: every commit now fails as on a full disk.
    signal(SIGXFSZ, SIG_IGN);
    // A write beyond RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write returns an error instead, and that is what the store has to
    // handle.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    std::error_code ec;
    rlimit full = saved;
    // The limit applies to each file by itself, so the larger of the database and its log is used.
    // Both must exist here: on an error file_size returns the largest possible number, which would
    // limit nothing.
    full.rlim_cur =
        std::max(fs::file_size(file(), ec), fs::file_size(fs::path(file().string() + "-wal"), ec));
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    LogCapture log;
    {
        PlayerPrefs::Batch clear;
        PlayerPrefs::setInt("STAGE3_Clear", 1);
        PlayerPrefs::setInt("PLAY_OK_STAGE", 4);
    }
    // The results are kept in locals and checked only after the limit is lifted, because the limit
    // holds for the whole process, including test output sent to a file.
    const bool pending = PlayerPrefs::hasPendingWrites();
    const auto clearStored = committed(file(), "STAGE3_Clear");
    const auto unlockStored = committed(file(), "PLAY_OK_STAGE");
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, SIG_DFL);

    EXPECT_TRUE(pending);
    EXPECT_FALSE(clearStored.has_value());
    // 3 is the value from before the limit. A 4 here without STAGE3_Clear would be an unlock with
    // no clear behind it.
    EXPECT_EQ(unlockStored, 3) << "neither half of the clear reached the file";
    EXPECT_EQ(errorLines(log), 1);
    // Memory keeps the new value although the file refused it, so play can go on.
    EXPECT_EQ(PlayerPrefs::getInt("PLAY_OK_STAGE"), 4);

    PlayerPrefs::close();  // quitting retries once more, now with room
    EXPECT_EQ(committed(file(), "STAGE3_Clear"), 1);
    EXPECT_EQ(committed(file(), "PLAY_OK_STAGE"), 4);
}

namespace {
struct HomeCase {
    const char* name;
    const char* xdgDataHome;  // nullptr: unset
    const char* home;
    // When true, the home folder comes from the system's user database and expected is not looked
    // at.
    bool fromUserDatabase;  // else the expected folder
    const char* expected;
};

class DataDirTest : public ::testing::TestWithParam<HomeCase> {
  protected:
    void SetUp() override {
        // The values are copied into strings, because a pointer from getenv may become invalid
        // once the variable is changed. Variables that are not set leave no entry.
        for (const char* name : {"XDG_DATA_HOME", "HOME"})
            if (const char* v = std::getenv(name)) saved_.emplace_back(name, v);
    }
    void TearDown() override {
        // Both are removed first, so a variable that was unset before the test ends up unset
        // again; the loop then restores the others.
        unsetenv("XDG_DATA_HOME");
        unsetenv("HOME");
        for (auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
        PlayerPrefs::close();
        PlayerPrefs::deleteAll();
    }
    std::vector<std::pair<std::string, std::string>> saved_;
};

// Keeps null and "" apart: NoHome removes the variable, while EmptyHome sets it to an empty text.
void setOrUnset(const char* name, const char* value) {
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}
}  // namespace

TEST_P(DataDirTest, FollowsTheXdgRulesAndNeverTheCurrentDirectory) {
    const HomeCase& c = GetParam();
    setOrUnset("XDG_DATA_HOME", c.xdgDataHome);
    setOrUnset("HOME", c.home);
    const fs::path dir = PlayerPrefs::defaultDataDir();
    ASSERT_TRUE(dir.is_absolute()) << dir;
    // Three steps up strip tricklet, share and .local, so /home/p/.local/share/tricklet becomes
    // /home/p, which is compared with the user's entry.
    if (c.fromUserDatabase)
        EXPECT_EQ(dir.parent_path().parent_path().parent_path(),
                  fs::path(getpwuid(getuid())->pw_dir));
    else
        EXPECT_EQ(dir, fs::path(c.expected));
}

// A relative XDG_DATA_HOME is passed over in favour of HOME, and an unset, empty or relative HOME
// in favour of the user database. Following a relative path would make the folder depend on where
// the game was started.
INSTANTIATE_TEST_SUITE_P(
    Homes, DataDirTest,
    ::testing::Values(HomeCase{"XdgDataHome", "/srv/data", "/home/p", false, "/srv/data/tricklet"},
                      HomeCase{"RelativeXdgDataHome", "data", "/home/p", false,
                               "/home/p/.local/share/tricklet"},
                      HomeCase{"NoHome", nullptr, nullptr, true, ""},
                      HomeCase{"EmptyHome", nullptr, "", true, ""},
                      HomeCase{"RelativeHome", nullptr, "some/where", true, ""}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(NoHomeFolder, PlaysInMemoryWithOneMessage) {
    // The current directory belongs to the whole process, so it is remembered here and restored at
    // the end for the tests that follow.
    const fs::path cwd = fs::current_path();
    TempDir here;
    fs::current_path(here.path());
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::open({}));
    PlayerPrefs::setInt("STAGE0_Clear", 1);
    PlayerPrefs::save();
    EXPECT_EQ(PlayerPrefs::getInt("STAGE0_Clear"), 1);
    EXPECT_EQ(PlayerPrefs::openReport().outcome, PrefsOpenOutcome::MemoryOnly);
    EXPECT_EQ(errorLines(log), 1);
    // An empty folder path joined with the file name would be a relative path and land here, so
    // the folder has to be empty after the write and the save.
    EXPECT_TRUE(fs::is_empty(here.path())) << "nothing is written to the current directory";
    // Leaves the temporary folder before here is destroyed.
    fs::current_path(cwd);
    PlayerPrefs::deleteAll();
}
