/*
 * Checks what a stage's result leaves in PlayerPrefs and in the log: clear, game-over and
 * completion flags, and the unlock value PLAY_OK_STAGE. A table of stories drives StageManager
 * directly through report(), and each story gets its own scene, so its outcomes build on one
 * another but not on another story's. The later tests write flags by hand, call the developer
 * shortcuts, or play stage 0 by taps and drags, once closing and reopening the store.
 */
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "game/core/StageBase.h"
#include "tests/game/core/StageCoreFixture.h"
#include "tests/support/TempDir.h"

using namespace tricklet;

namespace {

// One outcome reported by a stage, and what it must answer and leave behind.
struct Outcome {
    int stage;
    int gameOver;          // -2: a clear
    bool firstOrComplete;  // isClearFirstTime for a clear, the completion result for a game over
    // PLAY_OK_STAGE after this outcome; 0 also covers a key never written, as it is read with a
    // default of 0.
    int playOk;
    std::vector<std::string> present;
    // These keys must not exist at all, which is stricter than reading 0.
    std::vector<std::string> absent;
    const char* log = nullptr;
};

// Outcomes run in order on one store, so a later one can depend on flags an earlier one left.
struct Story {
    const char* name;
    std::vector<Outcome> outcomes;
};

void report(StageCoreScene& s, const Outcome& o, bool& answer) {
    auto& m = s.manager();
    // Two outcomes in a row for the same stage are reported within one run, with no restart
    // between them.
    if (m.CrntStageID() != o.stage) m.startStage(o.stage);
    if (o.gameOver == -2) {
        const auto result = m.saveClearData();
        answer = result.isClearFirstTime;
        // Holds for every clear in the table, even stage 0's first, which also stores its Complete
        // flag.
        EXPECT_FALSE(result.isCompFirstTime);
    } else {
        answer = m.saveGameOverData(o.gameOver);
    }
}

}  // namespace

TEST(Progress, OutcomesStoreTheirFlagsAsTheTableSays) {
    // Clearing stage 6 raises the unlock to 7, and clearing stage 2 afterwards leaves it at 7
    // instead of 3; stage 19 stops at 19. Stage 4 becomes complete on ending 1 because ending 0 is
    // already stored, and reporting either again answers false.
    const Story stories[] = {
        {"stage 0 cleared on a fresh install, then again",
         {{0, -2, true, 1, {"STAGE0_Clear", "STAGE0_Complete"}, {}, "nextStageID:1"},
          {0, -2, false, 1, {"STAGE0_Clear", "STAGE0_Complete"}, {}}}},
        {"stage 4's two endings",
         {{4, 0, false, 0, {"STAGE4_GAMEOVER_0"}, {"STAGE4_Complete"}, "stage:4 gameOver:0 called"},
          {4,
           1,
           true,
           0,
           {"STAGE4_GAMEOVER_1", "STAGE4_Complete"},
           {"STAGE4_Clear"},
           "stage:4 completed!"},
          {4, 0, false, 0, {"STAGE4_Complete"}, {}},
          {4, 1, false, 0, {"STAGE4_Complete"}, {}}}},
        {"stage 12 with endings 0 and 2 seen",
         {{12, 0, false, 0, {"STAGE12_GAMEOVER_0"}, {}},
          {12, 2, false, 0, {"STAGE12_GAMEOVER_2"}, {"STAGE12_Complete"}}}},
        {"clearing stage 19 opens no stage 20",
         {{19, -2, true, 19, {"STAGE19_Clear"}, {"STAGE19_Complete"}, "nextStageID:19"}}},
        {"a game over of -1 stores nothing",
         {{1, -1, false, 0, {}, {"STAGE1_GAMEOVER_-1", "STAGE1_Complete"}}}},
        {"an ID beyond the count is stored but plays no part",
         {{1, 3, false, 0, {"STAGE1_GAMEOVER_3"}, {"STAGE1_Complete"}},
          {1, 0, true, 0, {"STAGE1_Complete"}, {}}}},
        {"clearing a later stage never lowers the unlock",
         {{6, -2, true, 7, {"STAGE6_Clear"}, {}}, {2, -2, true, 7, {"STAGE2_Clear"}, {}}}},
    };
    for (const Story& story : stories) {
        SCOPED_TRACE(story.name);
        StageCoreScene s;
        for (size_t i = 0; i < story.outcomes.size(); ++i) {
            SCOPED_TRACE("outcome " + std::to_string(i));
            const Outcome& o = story.outcomes[i];
            // Starts as the opposite of what is expected, so the check below fails if report()
            // leaves it untouched.
            bool answer = !o.firstOrComplete;
            report(s, o, answer);
            EXPECT_EQ(answer, o.firstOrComplete);
            EXPECT_EQ(PlayerPrefs::getInt("PLAY_OK_STAGE", 0), o.playOk);
            for (auto& k : o.present) EXPECT_EQ(PlayerPrefs::getInt(k, 0), 1) << k;
            for (auto& k : o.absent) EXPECT_FALSE(PlayerPrefs::hasKey(k)) << k;
            if (o.log) {
                EXPECT_TRUE(s.player.logContains(o.log)) << o.log;
            }
        }
    }
}

TEST(Progress, TheCompletionRateCountsCompleteStages) {
    struct Case {
        std::vector<int> complete;
        int rate;
        // Three complete stages out of 20 give 15 percent. Flags for stages 20 and 21 add nothing
        // to the rate.
        const char* log;
    } cases[] = {{{}, 0, "rate:0"},
                 {{0, 3, 7}, 15, "rate:15"},
                 {{}, 100, "rate:100"},
                 {{20, 21}, 0, "rate:0"}};
    // The third case is filled here with stages 0 to 19.
    cases[2].complete.resize(20);
    for (int i = 0; i < 20; ++i) cases[2].complete[i] = i;
    for (const Case& c : cases) {
        StageCoreScene s;
        for (int i : c.complete) PlayerPrefs::setInt("STAGE" + std::to_string(i) + "_Complete", 1);
        EXPECT_EQ(StageManager::GetCompleteRate(), c.rate);
        EXPECT_TRUE(s.player.logContains(c.log));
        // The flag count has a wider range than the rate: for {20, 21} it is 2 while the rate is
        // 0.
        EXPECT_EQ(s.manager().GetCompleteFlagNum(), static_cast<int>(c.complete.size()));
    }
}

// Endings 0 and 1 together complete stage 7, so only the second report answers true. The clear
// flag stays unset, yet the stage counts for the rate: 1 of 20 is 5 percent.
TEST(Progress, AStageCompleteWithoutAClearHasNoStarButCounts) {
    StageCoreScene s;
    s.manager().startStage(7);
    s.manager().saveGameOverData(0);
    EXPECT_TRUE(s.manager().saveGameOverData(1));
    EXPECT_TRUE(s.manager().GetCompleteFlag(7));
    EXPECT_FALSE(s.manager().GetClearFlag(7));
    EXPECT_TRUE(s.manager().GetGameOverFlag(7, 1));
    EXPECT_EQ(StageManager::GetCompleteRate(), 5);
}

TEST(Progress, DeveloperShortcuts) {
    StageCoreScene s;
    s.manager().CanPlayAllStages();
    EXPECT_EQ(PlayerPrefs::getInt("PLAY_OK_STAGE"), 21);
    // Overwrites the unlock, taking it down from 21 to 19, which a clear would not do.
    s.manager().Complete20Stages();
    EXPECT_EQ(PlayerPrefs::getInt("PLAY_OK_STAGE"), 19);
    EXPECT_EQ(s.manager().GetCompleteFlagNum(), 19);
    EXPECT_FALSE(s.manager().GetCompleteFlag(19));
}

// The whole chain through real input: the clear ending's event stores the clear, and the
// value is in the file after the store is closed and opened again.
TEST(Progress, APlayedClearSurvivesReopeningTheStore) {
    TempDir data;
    {
        // The Player is built by hand, not through StageCoreScene, because it needs a data
        // directory that outlives it: data is declared outside this block and the Player inside.
        Player::Options o = StageCoreScene::options("en");
        o.dataDir = data.path();
        Player player(o);
        player.loadScene(StageCoreScene::kScene);
        player.frames(1);
        player.tap("SystemUI/StageSelectPanel/Stage1Btn");
        player.tap(StageCoreScene::stage0("Room0/Key"));
        player.tap(StageCoreScene::screen("GetItemPanel/CloseBtn"));
        player.tap(StageCoreScene::screen("RoomMoveButtons/RBtn"));
        ASSERT_TRUE(player.drag(StageCoreScene::slot(0), StageCoreScene::stage0("Room1/Door")));
        player.advance(1.2f);
        EXPECT_TRUE(player.isActive(StageCoreScene::screen("ClearPanel")));
        EXPECT_EQ(player.sounds().count("opendoor"), 1);
    }
    // Empties the values in memory before the file is opened, so the reads below can only be
    // answered from data.path(). After the open it would wipe the very values under test.
    PlayerPrefs::deleteAll();
    ASSERT_TRUE(PlayerPrefs::open(data.path()));
    EXPECT_EQ(PlayerPrefs::getInt("STAGE0_Clear"), 1);
    EXPECT_EQ(PlayerPrefs::getInt("STAGE0_Complete"), 1);
    EXPECT_EQ(PlayerPrefs::getInt("PLAY_OK_STAGE"), 1);
    PlayerPrefs::close();
}

TEST(Progress, APlayedGameOverOpensItsPanel) {
    StageCoreScene s;
    s.startStage0();
    ASSERT_TRUE(s.player.tap(StageCoreScene::stage0("Room0/Lever")));
    // The lever starts the stage's Fall animation; the game over is reported while this time
    // passes, not by the tap itself.
    s.player.advance(0.9f);
    EXPECT_TRUE(s.player.isActive(StageCoreScene::screen("GameOverPanel")));
    EXPECT_TRUE(s.player.logContains("stage:0 gameOver:0 called"));
    // Stage 0 counts no ending, so the completion check finds none missing.
    EXPECT_TRUE(s.player.isActive(StageCoreScene::screen("GameOverPanel/CompleteWrap")));
    EXPECT_EQ(PlayerPrefs::getInt("STAGE0_GAMEOVER_0"), 1);
    EXPECT_EQ(PlayerPrefs::getInt("STAGE0_Complete"), 1);
    EXPECT_EQ(s.player.sounds().count("fall"), 1);
}
