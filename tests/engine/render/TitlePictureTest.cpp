// The title and stage select as a player first sees them, in English and in Japanese: the
// real content from the start-up scene on, drawn with the software renderer.
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "tests/engine/render/PictureFixture.h"
#include "tests/support/fakes/FakeAdSdk.h"

namespace tricklet {
namespace {

constexpr int kW = 270, kH = 480;

void titleAndSelect(const std::string& language) {
    PictureFixture f(TRICKLET_CONTENT_DIR, TRICKLET_ICON_DIR, language);
    f.draw("PreLoad", kW, kH);
    f.player().frames(2);
    // Some progress, so the picture has a star, open and locked stages and a rate.
    PlayerPrefs::setInt("PLAY_OK_STAGE", 3);
    PlayerPrefs::setInt("STAGE0_Clear", 1);
    PlayerPrefs::setInt("STAGE0_Complete", 1);
    PlayerPrefs::setInt("STAGE1_Clear", 1);
    f.player().loadScene("Title");  // the title reads the store on its first frame
    f.player().frames(2);
    f.draw("PreLoad", kW, kH);
    EXPECT_EQ(f.matchesReference("title_" + language), "");

    ASSERT_TRUE(f.player().tap("Panel/SafeArea/StartBtn"));
    f.player().advance(0.7f);
    f.player().frames(2);
    f.draw("PreLoad", kW, kH);
    EXPECT_EQ(f.matchesReference("select_" + language), "");
}

TEST(TitlePicture, TitleAndStageSelectInEnglish) {
    titleAndSelect("en");
}
TEST(TitlePicture, TitleAndStageSelectInJapanese) {
    titleAndSelect("ja");
}

}  // namespace
}  // namespace tricklet
