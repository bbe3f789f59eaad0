// The hint list once every hint of a stage is open, and the hint panel over the list.
#include <gtest/gtest.h>

#include "engine/core/RectTransform.h"
#include "tests/e2e/screens/GameFixture.h"

namespace tricklet {
namespace {

// Opens the hint list on a stage, plays the ad SDK's part by reporting each step of a rewarded
// video, and checks what the list and the hint panel then show. Both tests reach a hint through
// watchHint, which needs the list open and a video already reported as loaded.
std::string list(const std::string& p) {
    return Game::panel("HintListPanel/" + p);
}

// The final loaded report readies the next video, so calls can follow one another. A failed ASSERT
// here leaves only this helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
void watchHint(Game& g, int i) {
    ASSERT_TRUE(g.player.tap(list("HintBtn" + std::to_string(i))));
    g.sdk().reportRewardedDisplayed();
    g.sdk().reportReward();
    g.sdk().reportRewardedHidden();
    g.sdk().reportRewardedLoaded();
    g.player.frames(2);
    ASSERT_TRUE(g.player.isActive(Game::panel("HintPanel")));
}

TEST(HintScreens, WithEveryHintOpenTheListOffersNoMoreVideos) {
    struct Case {
        int stageID;
        int hints;
    } cases[] = {{3, 2}, {5, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stageID);
        Game g;
        g.sdk().reportRewardedLoaded();
        g.openAndPlay(c.stageID);
        ASSERT_TRUE(g.player.tap(Game::screen("TopBar/HintBtn")));
        // The notes are checked before each video: with 3 hints "Note" must show at i = 0, 1 and
        // 2, and gives way only after the third.
        for (int i = 0; i < c.hints; ++i) {
            EXPECT_TRUE(g.player.isActive(list("Note"))) << "still a video to watch";
            EXPECT_FALSE(g.player.isActive(list("NoteAllOpen")));
            ASSERT_NO_FATAL_FAILURE(watchHint(g, i));
            ASSERT_TRUE(g.player.tap(Game::panel("HintPanel/OkBtn")));  // back to the list
        }
        EXPECT_FALSE(g.player.isActive(list("Note")));
        EXPECT_TRUE(g.player.isActive(list("NoteAllOpen")));
        EXPECT_EQ(g.textOf(list("NoteAllOpen")), "All hints are open. Tap one to read it again.");
    }
}

TEST(HintScreens, TheHintPanelCoversTheListBehindIt) {
    Game g;
    g.sdk().reportRewardedLoaded();
    g.openAndPlay(5);
    ASSERT_TRUE(g.player.tap(Game::screen("TopBar/HintBtn")));
    ASSERT_NO_FATAL_FAILURE(watchHint(g, 0));
    // The list stays active behind the panel, so only the cards' sizes can hide it; equal edges
    // pass.
    ASSERT_TRUE(g.player.isActive(Game::panel("HintListPanel")));
    const Rect listCard = g.player.find(list("Card"))->rectTransform().worldRect();
    const Rect hintCard = g.player.find(Game::panel("HintPanel/Card"))->rectTransform().worldRect();
    // No edge of the list's card shows around the hint's.
    EXPECT_LE(hintCard.x, listCard.x);
    EXPECT_LE(hintCard.y, listCard.y);
    EXPECT_GE(hintCard.max().x, listCard.max().x);
    EXPECT_GE(hintCard.max().y, listCard.max().y);
}

}  // namespace
}  // namespace tricklet
