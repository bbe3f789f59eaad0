// The two crane-game stages through the shipped main scene: shakes and rolls under quick
// taps, which animal the coin wins, and the prize's way from the claw to the boy.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/ProgressKeys.h"
#include "game/core/StageManager.h"
#include "game/stages/StageUFO.h"
#include "game/stages/StageUFO2.h"
#include "tests/e2e/support/StageScene.h"

namespace tricklet {
namespace {

struct Arcade : StageScene {
    explicit Arcade(int id) : StageScene(id, Unstarted{}) {
        Random::seed(2026);
        start(id);
        player.advance(2.5f);
        player.sounds().clear();
    }
    void takeCoin() { ASSERT_TRUE(take("Room0/coin")); }
    bool giveCoinTo(const std::string& path) { return player.drag(slot(0), room(path)); }
};

TEST(Crane, TapsDuringAShakeShakeAgainButRollOnceAndTheCabinetComesBackToRest) {
    Arcade a(13);
    auto& ufo = a.script<StageUFO>();
    const Vec2 rest = a.rect("Room0/kyotai").anchoredPosition;
    float furthest = 0;
    for (int tap = 0; tap < 5; ++tap) {
        ASSERT_TRUE(a.player.tap(a.room("kyotai")));
        for (int f = 0; f < 4; ++f) {
            a.player.frames(1);
            furthest =
                std::max(furthest, (a.rect("Room0/kyotai").anchoredPosition - rest).length());
        }
    }
    EXPECT_GT(furthest, 4.f) << "the shake is seen";
    EXPECT_EQ(a.player.sounds().count("ban"), 5);
    EXPECT_FALSE(ufo.canDrop);
    // 0.8 s into the roll the lion has finished turning but is still in the air: the roll
    // is not over yet (the burst took 30 frames, its first tap 2 of them).
    a.player.advance(0.3f);
    ASSERT_TRUE(a.player.tap(a.room("kyotai")));
    a.player.advance(1.2f);
    EXPECT_EQ(ufo.touchCount, 1) << "one roll for the whole burst of taps";
    EXPECT_EQ(a.player.sounds().count("ban"), 6);
    EXPECT_TRUE(ufo.canDrop);
    EXPECT_EQ(a.rect("Room0/kyotai").anchoredPosition, rest);
    // The lion is in the middle, where the bear was; the bear lies at its place, behind.
    EXPECT_NEAR(a.rect("Room0/kyotai/Prizes/Lion").anchoredPosition.x, 0, 1e-3);
    EXPECT_NEAR(a.rect("Room0/kyotai/Prizes/Bear").anchoredPosition.x,
                a.rect("Room0/kyotai/Prizes/Spot0").anchoredPosition.x, 1e-3);
    EXPECT_EQ(a.player.find(a.room("kyotai/Prizes/Bear"))->siblingIndex(), 0);
}

TEST(Crane, TheLastAnimalNeverLeavesTheMiddle) {
    Arcade a(13);
    auto& ufo = a.script<StageUFO>();
    for (int tap = 0; tap < 4; ++tap) {
        ASSERT_TRUE(a.player.tap(a.room("kyotai")));
        a.player.advance(1.1f);
    }
    EXPECT_EQ(ufo.touchCount, 2);
    EXPECT_TRUE(ufo.canDrop);
    EXPECT_NEAR(a.rect("Room0/kyotai/Prizes/Panda").anchoredPosition.x, 0, 1e-3);
    EXPECT_EQ(a.player.sounds().count("ban"), 4) << "every tap still shakes";
}

// Only the lion wins: the coin before any shake, after one roll and after two.
TEST(Crane, TheCoinWinsOnlyWhileTheLionIsInTheMiddle) {
    struct Case {
        int shakes;
        const char* to;
        const char* outcome;
    };
    for (const Case& c : {Case{0, "Girl", "Miss"}, Case{1, "Girl", "Get"}, Case{1, "kyotai", "Get"},
                          Case{2, "Girl", "Miss"}}) {
        SCOPED_TRACE(std::to_string(c.shakes) + " shakes, coin to " + c.to);
        Arcade a(13);
        a.takeCoin();
        for (int i = 0; i < c.shakes; ++i) {
            ASSERT_TRUE(a.player.tap(a.room("kyotai")));
            a.player.advance(1.1f);
        }
        ASSERT_TRUE(a.giveCoinTo(c.to));
        a.player.frames(2);
        EXPECT_EQ(a.state(), c.outcome);
    }
}

// The coin given while the lion is still rolling in: the roll is finished on the spot, the
// claw takes the lion, and it ends in the boy's hands at the size it had in the machine.
TEST(Crane, ACoinDuringARollWinsTheArrivingLionAndTheClawCarriesItToTheBoy) {
    Arcade a(13);
    auto& ufo = a.script<StageUFO>();
    a.takeCoin();
    const Vec2 lionSize = a.rect("Room0/kyotai/Prizes/Lion").worldRect().size();
    ASSERT_TRUE(a.player.tap(a.room("kyotai")));
    a.player.advance(0.3f);
    ASSERT_FALSE(ufo.canDrop);
    ASSERT_TRUE(a.giveCoinTo("Girl"));
    a.player.frames(2);
    EXPECT_EQ(ufo.touchCount, 1);
    EXPECT_EQ(a.state(), "Get");
    a.player.advance(1.6f);
    GameObject* lion = ufo.nuigurumi[1].get();
    EXPECT_EQ(lion->parent(), ufo.catchTarget.get()) << "caught by the claw";
    a.player.advance(2.2f);
    EXPECT_EQ(lion->parent(), ufo.boy.get()) << "handed to the boy";
    EXPECT_NEAR(lion->rectTransform().worldRect().size().x, lionSize.x, 0.5);
    EXPECT_NE(ufo.nuigurumi[0]->parent(), ufo.boy.get());
    a.player.advance(1);
    EXPECT_TRUE(a.player.isActive("Panel/SafeArea/ClearPanel"));
    EXPECT_EQ(PlayerPrefs::getInt(ProgressKeys::clear(13), 0), 1);
}

TEST(Crane2, TheCabinetTakesNoCoinWhileTheBoyPlaysWhateverTheGogglesShow) {
    Arcade a(19);
    a.player.find(a.room("Girl/Girl/Head/Goggles"))->setActive(true);
    a.takeCoin();
    ASSERT_TRUE(a.giveCoinTo("kyotai"));
    a.player.frames(2);
    EXPECT_EQ(a.state(), "MobMiss");
    a.player.advance(3.4f);
    EXPECT_EQ(PlayerPrefs::getInt(ProgressKeys::gameOver(19, 0), 0), 1);
}

TEST(Crane2, TheBoxHidesBehindTheManUntilHeStepsAway) {
    Arcade a(19);
    ASSERT_TRUE(a.player.tap(a.room("shokakiIreClose")));
    a.player.frames(2);
    EXPECT_FALSE(a.player.isActive(a.room("shokakiIreOpen"))) << "the tap reached the man";
    EXPECT_EQ(a.state(), "MobSmall");
    a.player.advance(1.8f);
    ASSERT_TRUE(a.player.tap(a.room("shokakiIreClose")));
    a.player.frames(1);
    EXPECT_TRUE(a.player.isActive(a.room("shokakiIreOpen/shokaki")));
}

}  // namespace
}  // namespace tricklet
