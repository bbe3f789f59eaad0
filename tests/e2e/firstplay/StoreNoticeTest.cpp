// A progress file that cannot be read is moved aside and play starts afresh; the player is
// told so once, in the device's language, with the place the old file was kept.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/prefs/PlayerPrefs.h"
#include "tests/e2e/screens/GameFixture.h"
#include "tests/support/TempDir.h"

namespace tricklet {
namespace {

// Starts the game on a data folder holding a broken, missing or good save file and looks for the
// notice panel on the title. The broken case follows the panel from its message to its closing and
// on into a stage, while the other test expects no panel at all. The folder outlives each game,
// which is how a second start meets what the first one stored.
constexpr const char* kNotice = "SystemUIManager/SafeArea/StoreNoticePanel";

TEST(StoreNotice, ABrokenFileIsReportedOnceInTheDevicesLanguage) {
    struct Case {
        const char* language;
        const char* says;
        const char* okLabel;
    } cases[] = {
        {"en", "Your saved progress could not be read, so a fresh save was started.", "OK"},
        {"ja", "保存されていた進行データを読み込めなかったため", "OK"},
        {"zh-Hans", "无法读取已保存的进度，已重新开始新的存档。", "确定"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        TempDir data;
        {
            // The block closes the stream, so the text is on disk before the game opens the file.
            std::ofstream broken(data.path() / PlayerPrefs::kFileName);
            broken << "these are not the saved games you are looking for";
        }
        Game g(c.language, data.path());
        ASSERT_EQ(PlayerPrefs::openReport().outcome, PrefsOpenOutcome::MovedAside);
        ASSERT_TRUE(g.player.isActive(kNotice)) << "on the title, at once";
        const std::string said = g.textOf(std::string(kNotice) + "/Message");
        // A search, not an exact match: the message also carries the name of the moved file.
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_NE(said.find(PlayerPrefs::openReport().movedTo.filename().string()),
                  std::string::npos)
            << "where the old file is: " << said;
        EXPECT_EQ(g.textOf(std::string(kNotice) + "/CloseBtn/Label"), c.okLabel);

        ASSERT_TRUE(g.player.tap(std::string(kNotice) + "/CloseBtn"));
        EXPECT_FALSE(g.player.isActive(kNotice));
        g.toSelect();
        g.play(0);
        EXPECT_FALSE(g.player.isActive(kNotice)) << "once";
    }
}

TEST(StoreNotice, AGoodFileOrAFreshStartSaysNothing) {
    TempDir data;
    {
        // The first game must be gone before the second opens the same folder. Reading 1 back
        // below shows that the file was really loaded, so the silence there is that of a good
        // file.
        Game first("en", data.path());
        EXPECT_FALSE(first.player.isActive(kNotice)) << "a first start";
        PlayerPrefs::setInt("PLAY_OK_STAGE", 1);
    }
    Game again("en", data.path());
    EXPECT_EQ(PlayerPrefs::getInt("PLAY_OK_STAGE"), 1);
    EXPECT_FALSE(again.player.isActive(kNotice));
}

}  // namespace
}  // namespace tricklet
