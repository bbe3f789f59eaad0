// Stage 5 as a player meets it: the key with a full bar, the glasses, and easy mode.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/ads/FirebaseManager.h"
#include "game/core/StageManager.h"
#include "game/stages/StageHengao.h"
#include "tests/e2e/support/StageScene.h"

using namespace tricklet;

namespace {

constexpr const char* kRoom = "Panel/SafeArea/StageScreen/StageArea/Stage05/Room0/";
std::string room(const std::string& path) {
    return kRoom + path;
}

struct Stage5 : StageScene, ::testing::Test {
    Stage5() : StageScene(5, 5.5f) {}  // the mission card goes
    GameObject* key() { return &script<StageHengao>().keyItem->gameObject(); }
};

// With the bar full, the key lands in the room and stays there to be tapped again; each
// replay of the key animation leaves it in its room where it lay, and once there is room
// in the bar it comes in.
TEST_F(Stage5, AKeyThatFindsTheBarFullStaysInItsRoomThroughReplays) {
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(StageManager::Instance()->addItem(1));
    player.frames(1);
    ASSERT_TRUE(player.tap("Panel/SafeArea/StageScreen/GetItemPanel/CloseBtn"));
    GameObject* room0 = player.find(room("").substr(0, std::string(kRoom).size() - 1));
    Vec2 landed;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // The full-bar message from the last try is closed first, as a player would.
        if (player.isActive("Panel/SafeArea/StageScreen/CommonOkPanel")) {
            ASSERT_TRUE(player.tap("Panel/SafeArea/StageScreen/CommonOkPanel/CloseBtn"))
                << player.lastError();
        }
        ASSERT_TRUE(player.tap(room("") + (round == 0 ? "Teacher/KeyHolder/keyItem" : "keyItem")))
            << player.lastError();
        player.advance(2);
        EXPECT_TRUE(key()->activeInHierarchy()) << "the key is still there to be taken";
        EXPECT_EQ(key()->parent(), room0);
        if (round == 0) landed = key()->rectTransform().position();
        EXPECT_NEAR(key()->rectTransform().position().x, landed.x, 0.01);
        EXPECT_NEAR(key()->rectTransform().position().y, landed.y, 0.01);
    }
    EXPECT_FALSE(script<StageHengao>().isHanten());
}

// The door's outcome is the glasses' alone, decided at the tap.
TEST(Stage5Door, LeadsToTheClearOnlyOnceTheGlassesAreHandedOver) {
    struct Case {
        const char* name;
        bool openLocker, glasses;
        const char* panel;
    } cases[] = {
        {"door first", false, false, "Panel/SafeArea/GameOverPanel"},
        {"locker open, no glasses", true, false, "Panel/SafeArea/GameOverPanel"},
        {"glasses", true, true, "Panel/SafeArea/ClearPanel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StageScene s(5, 5.5f);
        Player& p = s.player;
        if (c.openLocker) {
            ASSERT_TRUE(p.tap(room("Teacher/KeyHolder/keyItem"))) << p.lastError();
            p.advance(2);
            ASSERT_TRUE(p.tap("Panel/SafeArea/StageScreen/GetItemPanel/CloseBtn"));
            ASSERT_TRUE(p.drag("Panel/SafeArea/StageScreen/ItemBar/Slot0", room("locker")));
            p.frames(1);
            EXPECT_TRUE(p.isActive(room("lockerOpen")));
        }
        if (c.glasses) {
            ASSERT_TRUE(p.tap(room("lockerOpen/megane"))) << p.lastError();
            p.advance(2);
            EXPECT_FALSE(p.isActive(room("lockerOpen/megane"))) << "she has them on now";
        }
        ASSERT_TRUE(p.tap(room("door"))) << p.lastError();
        p.advance(5);
        EXPECT_TRUE(p.isActive(c.panel));
    }
}

TEST_F(Stage5, TheGlassesCountWithoutTheKeyToo) {
    // The locker's contents are reachable only through the key in play; the script itself
    // asks nothing of the locker.
    script<StageHengao>().lockerOpen->setActive(true);
    player.frames(1);
    ASSERT_TRUE(player.tap(room("lockerOpen/megane"))) << player.lastError();
    EXPECT_TRUE(script<StageHengao>().isHanten());
}

TEST(Stage5EasyMode, ShowsWhereTheKeyIs) {
    for (bool easy : {false, true}) {
        SCOPED_TRACE(easy);
        Player p;
        GameObject* keeper = GameObject::create("FirebaseManager");
        keeper->addComponent<FirebaseManager>()->isEasyMode = easy;
        p.loadScene("Main");
        p.frames(1);
        if (FirebaseManager::Instance) FirebaseManager::Instance->isEasyMode = easy;
        StageManager::Instance()->startStage(5);
        p.frames(2);
        EXPECT_EQ(p.isActive(room("Teacher/easyCol")), easy);
    }
}

}  // namespace
