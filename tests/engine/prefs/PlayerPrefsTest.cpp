/*
 * Checks the preference store from the outside: each test opens it on a temporary folder or leaves
 * it in memory, writes values, and then looks at what a reopened store, a copied file, a listener
 * or the captured log shows. The store is static state shared by the whole process, so what one
 * test leaves open or in memory would reach the next. Closing comes before deleteAll wherever the
 * file has to keep its values, because deleteAll on a closed store empties only the memory.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/TempDir.h"

using namespace tricklet;
namespace fs = std::filesystem;

namespace {

class PlayerPrefsTest : public ::testing::Test {
  protected:
    // Runs before dir is destroyed, so the store has let go of its file by then.
    void TearDown() override {
        PlayerPrefs::close();
        PlayerPrefs::deleteAll();  // the in-memory values of the last run
    }
    TempDir dir;
};

// Counts only lines of level Error; warnings and notes in the capture do not matter to the tests.
int errorLines(const LogCapture& log) {
    int n = 0;
    for (auto& l : log.lines()) n += l.level == LogLevel::Error ? 1 : 0;
    return n;
}

}  // namespace

TEST_F(PlayerPrefsTest, ValuesSurviveClosingAndReopening) {
    ASSERT_TRUE(PlayerPrefs::open(dir.path()));
    PlayerPrefs::setInt("STAGE4_Complete", 1);
    PlayerPrefs::setInt("PLAY_OK_STAGE", 7);
    PlayerPrefs::setString("ShikaeshiStagePlayed", "Played");
    PlayerPrefs::setInt("gone", 3);
    PlayerPrefs::deleteKey("gone");
    // Quotes and SQL inside a value must come back unchanged, which holds only if the value is
    // passed as data and not as part of a statement.
    PlayerPrefs::setString("quote", "it's \"odd\"; DROP TABLE prefs; --");
    PlayerPrefs::close();

    PlayerPrefs::deleteAll();  // nothing left in memory: what follows comes from the file
    ASSERT_TRUE(PlayerPrefs::open(dir.path()));
    EXPECT_EQ(PlayerPrefs::getInt("STAGE4_Complete"), 1);
    EXPECT_EQ(PlayerPrefs::getInt("PLAY_OK_STAGE"), 7);
    EXPECT_EQ(PlayerPrefs::getString("ShikaeshiStagePlayed", "NotYet"), "Played");
    EXPECT_EQ(PlayerPrefs::getString("quote"), "it's \"odd\"; DROP TABLE prefs; --");
    EXPECT_FALSE(PlayerPrefs::hasKey("gone"));
    EXPECT_FALSE(PlayerPrefs::hasKey("STAGE5_Complete"));
}

TEST_F(PlayerPrefsTest, EveryWriteIsCommittedBeforeAnySave) {
    ASSERT_TRUE(PlayerPrefs::open(dir.path()));
    PlayerPrefs::setInt("STAGE0_Clear", 1);
    // A second connection sees the write at once, as a new process would after a kill.
    TempDir other;
    fs::copy_file(dir.path() / PlayerPrefs::kFileName, other.path() / PlayerPrefs::kFileName);
    const fs::path wal = dir.path() / (std::string(PlayerPrefs::kFileName) + "-wal");
    // With a write-ahead log, a committed change may still sit in the -wal file alone, so the copy
    // needs both files to show it.
    if (fs::exists(wal))
        fs::copy_file(wal, other.path() / (std::string(PlayerPrefs::kFileName) + "-wal"));
    PlayerPrefs::close();
    ASSERT_TRUE(PlayerPrefs::open(other.path()));
    EXPECT_EQ(PlayerPrefs::getInt("STAGE0_Clear"), 1);
}

TEST_F(PlayerPrefsTest, TheCommitListenerHearsEachChangeTheFileHasTaken) {
    ASSERT_TRUE(PlayerPrefs::open(dir.path()));
    int heard = 0;
    PlayerPrefs::setCommitListener([&heard] { ++heard; });
    PlayerPrefs::setInt("STAGE0_Clear", 1);
    EXPECT_EQ(heard, 1);
    {
        // A batch is one commit, heard when it ends and not before.
        PlayerPrefs::Batch clear;
        PlayerPrefs::setInt("STAGE0_Complete", 1);
        PlayerPrefs::setInt("PLAY_OK_STAGE", 1);
        EXPECT_EQ(heard, 1);
    }
    EXPECT_EQ(heard, 2);
    PlayerPrefs::save();  // the copy into the database file
    EXPECT_EQ(heard, 3);
    // The listener holds a reference to the local heard, so it has to be removed before the test
    // returns.
    PlayerPrefs::setCommitListener(nullptr);
    PlayerPrefs::setInt("STAGE1_Clear", 1);
    EXPECT_EQ(heard, 3);
}

TEST_F(PlayerPrefsTest, AValueOfTheOtherTypeReadsAsTheDefault) {
    ASSERT_TRUE(PlayerPrefs::open(dir.path()));
    PlayerPrefs::setString("SOUND_ON", "1");
    PlayerPrefs::setInt("ShikaeshiStagePlayed", 1);
    EXPECT_EQ(PlayerPrefs::getInt("SOUND_ON", 1), 1);
    // The stored text is "1", so the line above would pass even if the text were converted; a
    // default of 5 tells the two apart.
    EXPECT_EQ(PlayerPrefs::getInt("SOUND_ON", 5), 5);
    EXPECT_EQ(PlayerPrefs::getString("ShikaeshiStagePlayed", "NotYet"), "NotYet");
    EXPECT_TRUE(PlayerPrefs::hasKey("SOUND_ON"));
}

TEST_F(PlayerPrefsTest, ABrokenFileIsMovedAsideAndPlayStartsAfresh) {
    const std::string garbage =
        "this is not a preference store, just some bytes of a half-written file\n";
    // The second content begins with the words of a real SQLite header, so looking at the first
    // letters alone would not reveal the damage.
    for (const std::string& content :
         {garbage, std::string("SQLite format 3") + std::string(4096, '\x07')}) {
        PlayerPrefs::close();
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        dir.write(PlayerPrefs::kFileName, content);
        LogCapture log;
        EXPECT_TRUE(PlayerPrefs::open(dir.path()));
        EXPECT_EQ(errorLines(log), 1) << (log.lines().empty() ? "" : log.lines()[0].text);
        PlayerPrefs::setInt("STAGE0_Clear", 1);
        EXPECT_EQ(PlayerPrefs::getInt("STAGE0_Clear"), 1);

        int aside = 0;
        for (auto& e : fs::directory_iterator(dir.path())) {
            const std::string name = e.path().filename().string();
            // rfind with position 0 matches only at the start of the name, making this a prefix
            // test.
            if (name.rfind(std::string(PlayerPrefs::kFileName) + ".broken-", 0) == 0) {
                ++aside;
                std::ifstream in(e.path(), std::ios::binary);
                std::string kept((std::istreambuf_iterator<char>(in)), {});
                EXPECT_EQ(kept, content) << "the broken file is kept as it was";
            }
        }
        EXPECT_EQ(aside, 1);
        PlayerPrefs::close();
        // Empties the memory so that the 1 read below can only come from the new file.
        PlayerPrefs::deleteAll();
        ASSERT_TRUE(PlayerPrefs::open(dir.path()));
        EXPECT_EQ(PlayerPrefs::getInt("STAGE0_Clear"), 1)
            << "the fresh store keeps what was written after the recovery";
    }
}

TEST_F(PlayerPrefsTest, AFolderThatTakesNoFileKeepsValuesInMemoryAndSaysSoOnce) {
    // Even root cannot make a folder below /proc.
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::open("/proc/tricklet-no-such-folder"));
    PlayerPrefs::setInt("SOUND_ON", 0);
    PlayerPrefs::setInt("REVIEWED", 1);
    PlayerPrefs::save();
    EXPECT_EQ(PlayerPrefs::getInt("SOUND_ON", 1), 0);
    EXPECT_EQ(PlayerPrefs::getInt("REVIEWED"), 1);
    // One line covers the failed open, both writes and the save.
    EXPECT_EQ(errorLines(log), 1);
}

TEST_F(PlayerPrefsTest, WithoutAFolderTheStoreLivesInMemory) {
    PlayerPrefs::setInt("TUTORIAL_DONE", 1);
    EXPECT_EQ(PlayerPrefs::getInt("TUTORIAL_DONE"), 1);
    PlayerPrefs::save();  // nothing to save to; no error
    EXPECT_TRUE(PlayerPrefs::filePath().empty());
}
