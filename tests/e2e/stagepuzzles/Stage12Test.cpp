// Stage 12 (the race) played through the shipped main scene: the first item used on the jump
// button decides the race, a jump is never queued, the steal finds what holds the button,
// and the race stands still exactly as long as a get-item panel is open.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "game/core/ProgressKeys.h"
#include "game/stages/Stage50m.h"
#include "tests/e2e/support/StageScene.h"

namespace tricklet {
namespace {

struct Stage12 : StageScene {
    Stage12() : StageScene(12) {}
    Stage50m& race() { return script<Stage50m>(); }
    bool jumping() { return anim().isName(1, "jump"); }
    // The four pick-ups, in this order: glue, tape, scissors, hammer.
    void takeAll() {
        for (const char* p : {"Room0/bond", "Room0/tape", "Room0/hasami", "Room0/tonkachi"})
            ASSERT_TRUE(take(p)) << p;
        ASSERT_EQ(held(), 4);
    }
    void pressStart() {
        ASSERT_TRUE(player.tap(at("Room0/startBtn")));
        player.frames(2);
    }
};

TEST(Stage12, TheFirstItemOnTheButtonDecidesAndTheButtonTakesNothingAfterIt) {
    struct Case {
        const char* what;
        int slot;  // into the bar as takeAll fills it
        ItemId item;
        const char* overlay;  // what the button shows afterwards, or nullptr
        int gameOverNum;
        const char* state;
    };
    const Case cases[] = {
        {"the glue", 0, ItemId::Bond, "Room0/jumpBtn/ButtonBond", 0, "Idle"},
        {"the tape", 1, ItemId::Tape, "Room0/jumpBtn/TapeButton", 0, "Idle"},
        {"the scissors", 2, ItemId::Hasami50m, nullptr, 1, "Hasami"},
        {"the hammer", 3, ItemId::Tonkachi, nullptr, 2, "Tonkachi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage12 s;
        s.takeAll();
        ASSERT_TRUE(s.give(c.slot, "Room0/jumpBtn"));
        s.player.frames(1);
        EXPECT_EQ(s.held(), 3);
        for (int i = 0; i < s.held(); ++i) EXPECT_NE(s.heldId(i), static_cast<int>(c.item));
        EXPECT_EQ(s.race().gameOverNumber(), c.gameOverNum);
        EXPECT_EQ(s.state(), c.state);
        EXPECT_EQ(s.shown("Room0/jumpBtn/ButtonBond"), c.item == ItemId::Bond);
        EXPECT_EQ(s.shown("Room0/jumpBtn/TapeButton"), c.item == ItemId::Tape);
        if (!c.overlay) continue;  // the ending has begun and blocks the room
        // The button takes nothing more: the hammer after the glue stays in the bar.
        for (int i = 0; i < 3; ++i) s.give(i, "Room0/jumpBtn");
        EXPECT_EQ(s.held(), 3);
        EXPECT_EQ(s.race().gameOverNumber(), 0);
        EXPECT_EQ(s.state(), "Idle");
        EXPECT_TRUE(s.shown(c.overlay));
    }
}

// Scissors or hammer used in the middle of the race end it where it is, not back at the
// start line, and report their own ending.
TEST(Stage12, ScissorsOrHammerMidRaceEndTheRaceWhereItIs) {
    struct Case {
        const char* pickUp;
        const char* state;
        int gameOverID;
    };
    for (const Case& c :
         {Case{"Room0/hasami", "HasamiRun", 1}, Case{"Room0/tonkachi", "TonkachiRun", 2}}) {
        SCOPED_TRACE(c.pickUp);
        Stage12 s;
        s.pressStart();
        s.player.advance(0.5f);
        ASSERT_TRUE(s.take(c.pickUp));
        ASSERT_EQ(s.state(), "Run");
        ASSERT_TRUE(s.give(0, "Room0/jumpBtn"));
        s.player.frames(2);
        EXPECT_EQ(s.state(), c.state);
        EXPECT_LT(s.player.find(s.at("Room0/StartLine"))->rectTransform().anchoredPosition.x,
                  -540.0f)
            << "the start line stays behind them";
        s.player.advance(3.5f);
        EXPECT_TRUE(s.gameOverShown());
        EXPECT_EQ(PlayerPrefs::getInt(ProgressKeys::gameOver(12, c.gameOverID), 0), 1);
    }
}

TEST(Stage12, TappingJumpDuringAJumpQueuesNoSecondJump) {
    Stage12 s;
    s.player.sounds().clear();
    ASSERT_TRUE(s.player.tap(s.at("Room0/jumpBtn")));
    s.player.frames(2);
    ASSERT_TRUE(s.jumping());
    s.player.advance(0.2f);
    ASSERT_TRUE(s.player.tap(s.at("Room0/jumpBtn")));
    s.player.advance(0.1f);
    ASSERT_TRUE(s.player.tap(s.at("Room0/jumpBtn")));
    EXPECT_FALSE(s.anim().getBool("jump")) << "no jump is waiting";
    s.player.advance(0.5f);
    EXPECT_FALSE(s.jumping());
    s.player.advance(0.5f);
    EXPECT_FALSE(s.jumping());
    EXPECT_EQ(s.player.sounds().count("jump"), 1);
    // Landed, the next tap jumps again.
    ASSERT_TRUE(s.player.tap(s.at("Room0/jumpBtn")));
    s.player.frames(2);
    EXPECT_TRUE(s.jumping());
}

TEST(Stage12, TheStealSetsWhatHoldsTheButtonAndNothingWhenTheButtonIsGone) {
    struct Case {
        const char* what;
        const char* item;  // the pick-up used on the button first, or nullptr
        bool buttonOff;    // an earlier animation switched the button off
        const char* trigger;
    };
    const Case cases[] = {
        {"a bare button", nullptr, false, "steal"},
        {"a taped button", "Room0/tape", false, "tape"},
        {"a glued button", "Room0/bond", false, "bond"},
        {"no button", nullptr, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage12 s;
        if (c.item) {
            ASSERT_TRUE(s.take(c.item));
            ASSERT_TRUE(s.give(0, "Room0/jumpBtn"));
        }
        ASSERT_TRUE(s.take("Room0/tonkachi"));
        if (c.buttonOff) s.player.find(s.at("Room0/jumpBtn"))->setActive(false);
        s.race().AnimButtonSteal();
        for (const char* t : {"steal", "tape", "bond"})
            EXPECT_EQ(s.anim().getBool(t), c.trigger && std::string(t) == c.trigger) << t;
        if (c.buttonOff) continue;
        // From the steal on, the button takes nothing: the hammer stays in the bar.
        s.give(0, "Room0/jumpBtn");
        EXPECT_EQ(s.held(), 1);
        EXPECT_EQ(s.race().gameOverNumber(), 0);
    }
}

// The race stops while a get-item panel is open, and runs again once the panel is gone,
// however it goes: closed, its object put away by something else, this script switched off,
// or the stage left.
TEST(Stage12, AnItemPickedUpInTheRaceFreezesItUntilThePanelIsGoneInEveryOrder) {
    struct Case {
        const char* what;
        std::function<void(Stage12&)> away;
    };
    const Case cases[] = {
        {"the panel closed",
         [](Stage12& s) { ASSERT_TRUE(s.player.tap(s.screen("GetItemPanel/CloseBtn"))); }},
        {"its object put away",
         [](Stage12& s) { s.player.find(s.screen("GetItemPanel"))->setActive(false); }},
        {"the script switched off", [](Stage12& s) { s.race().setEnabled(false); }},
        {"the stage left", [](Stage12& s) { s.race().gameObject().setActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage12 s;
        s.pressStart();
        ASSERT_EQ(s.state(), "Run");
        ASSERT_TRUE(s.player.tap(s.at("Room0/tonkachi")));
        s.player.frames(1);
        ASSERT_TRUE(s.player.isActive(s.screen("GetItemPanel")));
        EXPECT_EQ(s.anim().speed, 0.0f);
        const float frozenAt = s.anim().stateTime();
        s.player.advance(3.0f);
        EXPECT_EQ(s.anim().stateTime(), frozenAt);
        EXPECT_EQ(s.state(), "Run") << "nobody reaches for the button while the panel is open";

        c.away(s);
        s.player.frames(2);
        EXPECT_EQ(s.anim().speed, 1.0f);
        if (!s.race().gameObject().activeInHierarchy() || !s.race().enabled()) continue;
        s.player.advance(1.5f);
        EXPECT_EQ(s.state(), "Steal") << "the race went on to the steal";
    }
}

}  // namespace
}  // namespace tricklet
