// The two bowling stages played through the shipped main scene: the crowd's order, the
// callers of stage 4, the rack of stage 15 and the pins flying apart.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/ProgressKeys.h"
#include "game/core/StageManager.h"
#include "game/stages/PinScatter.h"
#include "game/stages/StageBowling.h"
#include "game/stages/StageBowling2.h"
#include "tests/e2e/support/StageScene.h"

namespace tricklet {
namespace {

// The main scene in a fresh Player and store, started on one stage with a fixed seed.
struct Alley : StageScene {
    explicit Alley(int id, bool completeBefore = false) : StageScene(id, Unstarted{}) {
        if (completeBefore) PlayerPrefs::setInt(ProgressKeys::complete(id), 1);
        Random::seed(2026);
        start(id);
        player.advance(2.5f);  // the mission banner closes
    }
    // An item from somewhere else, its get-item panel closed as a player would.
    void give(ItemId item) {
        ASSERT_TRUE(StageManager::Instance()->addItem(toInt(item)));
        player.frames(1);
        ASSERT_TRUE(player.tap(screen("GetItemPanel/CloseBtn")));
    }
    void page(const char* button) {
        ASSERT_TRUE(player.tap(screen(std::string("roomMoveButtons/") + button)));
        player.advance(1);
    }
    // Stage 4: into the crowd's room, the three step aside in turn, and the PE teacher is
    // called; his run brings the lane back into view.
    void callTheTeacher() {
        page("RBtn");
        for (const char* m : {"Mob0", "Mob1", "Mob2", "Macho"}) {
            ASSERT_TRUE(player.tap(at(std::string("Room1/Mobs/") + m)));
            player.advance(1.1f);
        }
        player.advance(3);
    }
};

TEST(Bowling, TheCrowdStepsAsideOnlyInOrderAndEachMemberOnlyOnce) {
    Alley a(4);
    a.page("RBtn");
    const float mob0 = a.rect("Room1/Mobs/Mob0").anchoredPosition.x;
    const float mob1 = a.rect("Room1/Mobs/Mob1").anchoredPosition.x;
    // A tap where the second member or the hidden man stand reaches the one in front.
    ASSERT_TRUE(a.player.tap(a.at("Room1/Mobs/Macho")));
    a.player.advance(1.1f);
    EXPECT_FLOAT_EQ(a.rect("Room1/Mobs/Mob0").anchoredPosition.x, mob0 + 130);
    EXPECT_FLOAT_EQ(a.rect("Room1/Mobs/Mob1").anchoredPosition.x, mob1);
    EXPECT_EQ(a.state(), "Idle") << "the hidden man cannot be called through the crowd";

    // The first one, tapped again where it now stands, stays.
    ASSERT_TRUE(a.player.tap(a.at("Room1/Mobs/Mob0")));
    a.player.advance(1.1f);
    EXPECT_FLOAT_EQ(a.rect("Room1/Mobs/Mob0").anchoredPosition.x, mob0 + 130);

    ASSERT_TRUE(a.player.tap(a.at("Room1/Mobs/Mob1")));
    a.player.advance(1.1f);
    EXPECT_FLOAT_EQ(a.rect("Room1/Mobs/Mob1").anchoredPosition.x, mob1 - 130);
    ASSERT_TRUE(a.player.tap(a.at("Room1/Mobs/Mob2")));
    a.player.advance(1.1f);
    EXPECT_EQ(a.state(), "Idle");
    ASSERT_TRUE(a.player.tap(a.at("Room1/Mobs/Macho")));
    a.player.frames(2);
    EXPECT_EQ(a.state(), "Macho");
    EXPECT_GE(a.player.sounds().count("setitem"), 1);
}

TEST(Bowling, TheGeniusIsOnlyCalledFirstButTheTeacherAlsoAfterHim) {
    {
        Alley a(4);
        ASSERT_TRUE(a.player.tap(a.at("Room0/Tensai")));
        a.player.frames(2);
        EXPECT_EQ(a.state(), "Tensai");
        a.player.advance(2);
        a.page("RBtn");
        for (const char* m : {"Mob0", "Mob1", "Mob2"}) {
            ASSERT_TRUE(a.player.tap(a.at(std::string("Room1/Mobs/") + m)));
            a.player.advance(1.1f);
        }
        ASSERT_TRUE(a.player.tap(a.at("Room1/Mobs/Macho")));
        a.player.frames(2);
        EXPECT_EQ(a.state(), "Macho") << "the teacher comes after the genius as well";
        a.player.advance(3.5f);
        EXPECT_TRUE(a.player.isActive(a.at("Room0/TensaiTaiki")));
        EXPECT_TRUE(a.player.isActive(a.at("Room0/MachoTaiki")));
    }
    {
        Alley a(4);
        ASSERT_TRUE(a.take("Room0/bowl"));
        a.callTheTeacher();
        ASSERT_TRUE(a.player.tap(a.at("Room0/Tensai")));
        a.player.frames(2);
        EXPECT_EQ(a.state(), "Ready") << "the genius is not called once the teacher is";
        ASSERT_TRUE(a.player.drag(Alley::slot(0), a.at("Room0/GirlTaiki")));
        a.player.frames(2);
        EXPECT_EQ(a.state(), "Ready") << "nor does the girl take the ball any more";
        EXPECT_EQ(a.held(), 1);
    }
}

TEST(Bowling, OnceTheStageIsCompleteTheCrowdStandsElsewhere) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "complete" : "fresh");
        Alley a(4, complete);
        auto* script = &a.script<StageBowling>();
        ASSERT_NE(script, nullptr);
        const Vec2 at = a.rect("Room1/Mobs").localPosition();
        if (complete) {
            EXPECT_NEAR(at.x, script->difMobs.x, 1e-3);
            EXPECT_NEAR(at.y, script->difMobs.y, 1e-3);
        } else {
            EXPECT_NEAR(at.x, 0, 1e-3);
        }
    }
}

// The teacher's strike: every pin is seen flying, lands at twice its distance from the
// middle and lies tumbled; a second hit in the same play throws nothing further.
TEST(Bowling, TheStrikeScattersEveryPinOnce) {
    Alley a(4);
    std::vector<Vec2> home;
    for (int i = 0; i < 10; ++i)
        home.push_back(a.rect("Room0/Pins/Pin" + std::to_string(i)).anchoredPosition);
    ASSERT_TRUE(a.take("Room0/bowl"));
    a.callTheTeacher();
    ASSERT_TRUE(a.player.drag(Alley::slot(0), a.at("Room0/MachoTaiki")));
    a.player.advance(2.0f);  // half a second into the scatter
    int flying = 0;
    for (int i = 0; i < 10; ++i)
        if (a.rect("Room0/Pins/Pin" + std::to_string(i)).anchoredPosition.y > home[i].y + 20)
            ++flying;
    EXPECT_EQ(flying, 10) << "every pin is in the air, seen, not only placed";
    a.player.advance(1);
    auto* script = &a.script<StageBowling>();
    script->pinAction();  // a second hit
    a.player.advance(1.2f);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const RectTransform& pin = a.rect("Room0/Pins/Pin" + std::to_string(i));
        EXPECT_NEAR(pin.anchoredPosition.x, 2 * home[i].x, 1e-3);
        EXPECT_NEAR(pin.anchoredPosition.y, home[i].y - 10, 1e-3);
        EXPECT_GE(std::abs(pin.rotation), 45 - 1e-3);
        EXPECT_LE(std::abs(pin.rotation), 120 + 1e-3);
    }
    a.player.advance(1);
    EXPECT_TRUE(a.player.isActive("Panel/SafeArea/ClearPanel"));
}

TEST(Bowling, ATumbleIsAlwaysBetween45And120DegreesEitherWay) {
    Random::seed(11);
    int left = 0, right = 0;
    for (int i = 0; i < 2000; ++i) {
        const float r = PinScatter::tumbleAngle();
        ASSERT_GE(std::abs(r), 45.f);
        ASSERT_LE(std::abs(r), 120.f);
        (r < 0 ? left : right)++;
    }
    EXPECT_GT(left, 800);
    EXPECT_GT(right, 800);
}

// ---- stage 15 ----

TEST(Bowling2, AFullBarLeavesTheRackAsItIs) {
    Alley a(15);
    for (int i = 0; i < 5; ++i) a.give(ItemId::Hose);
    a.page("RBtn");
    ASSERT_TRUE(a.player.tap(a.at("Room1/Ball0")));
    a.player.frames(2);
    EXPECT_TRUE(a.player.isActive(Alley::screen("CommonOkPanel"))) << "the full bar says so";
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(a.player.isActive(a.at("Room1/Ball" + std::to_string(i))));
    auto* script = &a.script<StageBowling2>();
    EXPECT_EQ(script->bowlList.size(), 4u);
}

// The rack takes a ball back only into a free place, whatever its size; the bomb rolls
// out once, and a ball put back afterwards sits one place along.
TEST(Bowling2, TheRackTakesBallsBackOnlyIntoFreePlacesAndTheBombRollsOutOnce) {
    Alley a(15);
    auto* script = &a.script<StageBowling2>();
    a.page("RBtn");
    // A ball from anywhere else, dropped on the full rack, stays in the bar.
    a.give(ItemId::Bowl);
    ASSERT_TRUE(a.player.drag(Alley::slot(0), a.at("Room1/rack")));
    a.player.frames(2);
    EXPECT_EQ(a.held(), 1);
    EXPECT_EQ(script->bowlList.size(), 4u);

    const Vec2 ball0 = a.rect("Room1/Ball0").anchoredPosition;
    const Vec2 bomb = a.rect("Room1/bomb").anchoredPosition;
    EXPECT_FALSE(a.player.tap(a.at("Room1/bomb")) && a.held() > 1)
        << "the bomb inside the machine takes no tap";
    StageManager::Instance()->removeItem(StageManager::Instance()->crntItemList.front());
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(a.take("Room1/Ball0"));
    a.player.advance(1.2f);
    EXPECT_TRUE(script->bombAppeared);
    EXPECT_NEAR(a.rect("Room1/bomb").anchoredPosition.x, bomb.x - 150, 1e-3);
    EXPECT_NEAR(a.rect("Room1/bomb").rotation, 90, 1e-3);

    ASSERT_TRUE(a.player.drag(Alley::slot(0), a.at("Room1/rack")));
    a.player.frames(2);
    EXPECT_TRUE(a.player.isActive(a.at("Room1/Ball0")));
    EXPECT_NEAR(a.rect("Room1/Ball0").anchoredPosition.x, ball0.x - 110, 1e-3);
    ASSERT_TRUE(a.take("Room1/Ball0"));  // empty again: the bomb stays where it lies
    a.player.advance(1.2f);
    EXPECT_NEAR(a.rect("Room1/bomb").anchoredPosition.x, bomb.x - 150, 1e-3);
    EXPECT_NEAR(a.rect("Room1/Ball0").anchoredPosition.x, ball0.x - 110, 1e-3);
}

TEST(Bowling2, TheLaceBeforeTheBombGoesBackAndTheLighterBeforeTheLaceMisses) {
    Alley a(15);
    ASSERT_TRUE(a.take("Room0/kutuhimo"));
    ASSERT_TRUE(a.player.drag(Alley::slot(0), a.at("Room0/GirlTaiki")));
    a.player.frames(2);
    EXPECT_TRUE(a.player.isActive(a.at("Room0/kutuhimo"))) << "back in her shoe";
    EXPECT_EQ(a.held(), 0);
    EXPECT_EQ(a.state(), "Idle");

    a.page("RBtn");
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(a.take("Room1/Ball0"));
    a.player.advance(1.2f);
    ASSERT_TRUE(a.take("Room1/bomb"));
    ASSERT_TRUE(a.player.drag(Alley::slot(0), a.at("Room1/rack")));
    ASSERT_TRUE(a.take("Room1/lighter"));
    a.page("LBtn");
    // The lighter before the bomb: she takes nothing.
    ASSERT_TRUE(a.player.drag(Alley::slot(4), a.at("Room0/GirlTaiki")));
    a.player.frames(2);
    EXPECT_EQ(a.held(), 5);
    ASSERT_TRUE(a.player.drag(Alley::slot(3), a.at("Room0/GirlTaiki")));  // the bomb
    a.player.frames(2);
    EXPECT_EQ(a.state(), "HasBomb");
    ASSERT_TRUE(a.player.drag(Alley::slot(3), a.at("Room0/GirlTaiki")));  // the lighter
    a.player.frames(2);
    EXPECT_EQ(a.state(), "BombMiss");
    a.player.advance(3.6f);
    EXPECT_TRUE(a.player.isActive("Panel/SafeArea/GameOverPanel"));
    EXPECT_EQ(PlayerPrefs::getInt(ProgressKeys::gameOver(15, 0), 0), 1);
}

}  // namespace
}  // namespace tricklet
