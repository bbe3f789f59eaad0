// The extra stage played in its own scene: the bag that gives the gun and then the scope, the
// boy they are fitted to, and the start button that shows what came of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/Item.h"
#include "game/core/ProgressKeys.h"
#include "tests/e2e/stage0/MainSceneFixture.h"

namespace tricklet {
namespace {

constexpr int kGun = 1, kScope = 2;

struct ScopeGun : MainScene {
    // The scene starts its stage by itself, as it does when played with --scene.
    ScopeGun() : MainScene("StageScopeGun") {
        EXPECT_TRUE(manager().HasStage());
        player.advance(3.5f);  // the mission banner goes by itself
    }
    // Taps the bag; closes the get-item panel if it gave something.
    void tapBag() {
        ASSERT_TRUE(player.tap(stage("Room0/bag")));
        player.frames(1);
        if (player.isActive(screen("GetItemPanel"))) {
            ASSERT_TRUE(player.tap(screen("GetItemPanel/CloseBtn")));
        }
    }
    bool fit(int slotIndex) {
        const bool dropped = player.drag(slot(slotIndex), stage("Room0/boy"));
        player.advance(0.7f);  // the fitting's short clip
        return dropped;
    }
    std::vector<int> bar() {
        std::vector<int> ids;
        for (const auto& item : manager().crntItemList) ids.push_back(item->itemID);
        return ids;
    }
    std::string state() { return animator().currentStateName(0); }
};

TEST(ScopeGun, TheBagGivesTheGunThenTheScopeThenNothing) {
    ScopeGun s;
    s.tapBag();
    EXPECT_EQ(s.bar(), std::vector<int>({kGun}));
    s.tapBag();
    EXPECT_EQ(s.bar(), std::vector<int>({kGun, kScope}));
    s.tapBag();
    EXPECT_EQ(s.bar(), std::vector<int>({kGun, kScope}));
    EXPECT_FALSE(s.player.isActive(MainScene::screen("GetItemPanel")));
    EXPECT_EQ(s.player.log().count("bagがクリックされました"), 3);
    EXPECT_EQ(s.player.log().count("なにもない"), 1);
}

// A refused item stays in the bag: with the bar full the tap gives nothing and takes nothing,
// and the gun comes out once there is room.
TEST(ScopeGun, AFullBarLeavesTheItemInTheBag) {
    ScopeGun s;
    StageManager& m = s.manager();
    for (int i = 0; i < m.maxItemNum; ++i) m.crntItemList.push_back(Item::make(21));
    m.updateItemBtns();

    ASSERT_TRUE(s.player.tap(s.stage("Room0/bag")));
    s.player.frames(1);
    EXPECT_TRUE(s.player.isActive(MainScene::screen("CommonOkPanel"))) << "the full-bar message";
    ASSERT_TRUE(s.player.tap(MainScene::screen("CommonOkPanel/CloseBtn")));
    s.player.frames(1);

    m.removeItem(m.crntItemList[0]);
    s.tapBag();
    EXPECT_EQ(s.bar().back(), kGun) << "the gun was not lost to the full bar";
    m.removeItem(m.crntItemList[0]);
    s.tapBag();
    EXPECT_EQ(s.bar().back(), kScope);
}

TEST(ScopeGun, TheScopeFitsOnlyOntoTheGun) {
    ScopeGun s;
    s.tapBag();
    s.tapBag();
    ASSERT_TRUE(s.fit(1));  // the scope first: he has nothing to fit it on
    EXPECT_EQ(s.bar(), std::vector<int>({kGun, kScope}));
    EXPECT_EQ(s.state(), "Idle");
    EXPECT_FALSE(s.player.isActive(s.stage("Room0/Boy/Boy/Head/Gun")));

    ASSERT_TRUE(s.fit(0));  // the gun
    EXPECT_EQ(s.bar(), std::vector<int>({kScope}));
    EXPECT_TRUE(s.player.isActive(s.stage("Room0/Boy/Boy/Head/Gun")));
    EXPECT_FALSE(s.player.isActive(s.stage("Room0/Boy/Boy/Head/Gun/Scope")));
    EXPECT_EQ(s.state(), "Armed");

    ASSERT_TRUE(s.fit(0));  // now the scope goes onto it
    EXPECT_TRUE(s.bar().empty());
    EXPECT_TRUE(s.player.isActive(s.stage("Room0/Boy/Boy/Head/Gun/Scope")));
    EXPECT_EQ(s.state(), "Scoped");
    EXPECT_FALSE(s.player.isActive(MainScene::screen("DraggedItemImg")));
}

TEST(ScopeGun, ADragFromAnEmptySlotFitsNothing) {
    ScopeGun s;
    s.tapBag();
    ASSERT_TRUE(s.fit(3));
    EXPECT_EQ(s.bar(), std::vector<int>({kGun}));
    EXPECT_EQ(s.state(), "Idle");
    EXPECT_EQ(s.player.log().count("boyに"), 0);
}

// The start button picks the ending from what was fitted. Only the clear is kept (as stage 0's:
// the stage stands first in its scene's list); a failure keeps nothing, not even a completion.
TEST(ScopeGun, StartPlaysTheEndingOfWhatWasFitted) {
    struct Case {
        const char* what;
        int fitted;  // 0: nothing, 1: the gun, 2: the gun and its scope
        const char* ending;
        bool clear;
    };
    const Case cases[] = {
        {"nothing fitted", 0, "Miss0", false},
        {"only the gun", 1, "Miss1", false},
        {"the gun and the scope", 2, "Clear", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopeGun s;
        s.tapBag();
        s.tapBag();
        for (int k = 0; k < c.fitted; ++k) ASSERT_TRUE(s.fit(0));
        const int buttons = s.sounds("btn");
        ASSERT_TRUE(s.player.tap(s.stage("Room0/startBtn")));
        s.player.frames(2);
        EXPECT_EQ(s.state(), c.ending);
        EXPECT_FALSE(s.player.isActive(s.stage("Room0/startBtn"))) << "one use";
        EXPECT_EQ(s.sounds("btn"), buttons + 1);
        s.player.advance(4.0f);
        EXPECT_EQ(s.player.isActive("Panel/SafeArea/ClearPanel"), c.clear);
        EXPECT_EQ(s.player.isActive("Panel/SafeArea/GameOverPanel"), !c.clear);
        EXPECT_EQ(PlayerPrefs::hasKey(ProgressKeys::clear(0)), c.clear);
        EXPECT_FALSE(PlayerPrefs::hasKey(ProgressKeys::gameOver(0, 0)));
        // No stage select and no next stage lead out of a scene of its own.
        EXPECT_FALSE(s.player.isActive("Panel/SafeArea/ClearPanel/NextBtn"));
        EXPECT_FALSE(s.player.isActive("Panel/SafeArea/ClearPanel/StageSelectBtn"));
        EXPECT_FALSE(s.player.isActive("Panel/SafeArea/GameOverPanel/StageSelectBtn"));
        if (!c.clear) {
            ASSERT_TRUE(s.player.find("Panel/SafeArea/GameOverPanel/CompleteWrap"));
            EXPECT_FALSE(PlayerPrefs::hasKey(ProgressKeys::complete(0)));
            EXPECT_FALSE(s.player.isActive("Panel/SafeArea/GameOverPanel/CompleteWrap"))
                << "a failure does not say the stage is complete";
        }
    }
}

// Without the start-up scene's managers, a retry loads the scene afresh: the bag is full
// again and nothing of the last play is left.
TEST(ScopeGun, RetryPlaysTheSceneAgainFromItsFirstFrame) {
    ScopeGun s;
    s.tapBag();
    ASSERT_TRUE(s.fit(0));
    ASSERT_TRUE(s.player.tap(s.stage("Room0/startBtn")));
    s.player.advance(4.0f);
    ASSERT_TRUE(s.player.isActive("Panel/SafeArea/GameOverPanel"));
    ASSERT_TRUE(s.player.tap("Panel/SafeArea/GameOverPanel/RetryBtn"));
    s.player.advance(4.0f);
    EXPECT_FALSE(s.player.isActive("Panel/SafeArea/GameOverPanel"));
    ASSERT_TRUE(s.manager().HasStage());
    EXPECT_TRUE(s.bar().empty());
    EXPECT_TRUE(s.player.isActive(s.stage("Room0/startBtn")));
    EXPECT_FALSE(s.player.isActive(s.stage("Room0/Boy/Boy/Head/Gun")));
    EXPECT_EQ(s.state(), "Idle");
    s.tapBag();
    EXPECT_EQ(s.bar(), std::vector<int>({kGun}));
}

}  // namespace
}  // namespace tricklet
