// Stage 18 (the sweater) played through the shipped main scene.
#include <gtest/gtest.h>

#include "engine/ui/Graphics.h"
#include "game/core/ProgressKeys.h"
#include "game/stages/StageAmimono.h"
#include "tests/e2e/support/StageScene.h"

namespace tricklet {
namespace {

// Plays the knitting stage, where the ball of yarn given to the girl decides the sweater's colour
// and the ending. White yarn leads to game over 0, white stained with coffee in the basket gives
// brown and the clear, and blue leads to game over 1. The tests drop items on the ball or the
// girl, let the animations run, then check sprites, panels and saved progress. Some call animDone
// themselves to show that an ending that does not match the yarn is ignored. piece returns the
// sprite name of one sweater part, and its argument must name a child of Sweater that has an
// Image.
struct Stage18 : StageScene {
    Stage18() : StageScene(18) {}
    std::string piece(const char* name) {
        return player.find(at(std::string("Room0/Sweater/") + name))->getComponent<Image>()->sprite;
    }
    StageAmimono& stage() { return script<StageAmimono>(); }
};

TEST(Stage18, CoffeeOnTheBallInTheBasketMakesTheBrownSweater) {
    Stage18 s;
    EXPECT_FALSE(s.player.isActive(s.at("Room0/itodamaItemBrown")));
    ASSERT_TRUE(s.take("Room0/coffeeCupItem"));
    ASSERT_TRUE(s.give(0, "Room0/itodamaItemWhite")) << s.player.lastError();
    s.player.frames(1);
    EXPECT_EQ(s.state(), "Coffee");
    EXPECT_EQ(s.held(), 0);
    // The white ball is swapped for the brown one during the Coffee animation, so the brown ball
    // can be taken only after this wait.
    s.player.advance(1.6f);
    EXPECT_FALSE(s.player.isActive(s.at("Room0/itodamaItemWhite")));
    ASSERT_TRUE(s.take("Room0/itodamaItemBrown"));
    // Slot 0 again, because the coffee was used up and the brown ball took its place in the bar.
    ASSERT_TRUE(s.give(0, "Room0/girlStandBy"));
    s.player.frames(1);
    EXPECT_EQ(s.state(), "Knit");
    EXPECT_EQ(s.piece("Body"), "art:stage18/sweater_body_brown");
    EXPECT_EQ(s.piece("Collar"), "art:stage18/sweater_collar_brown");
    s.player.advance(4.5f);
    EXPECT_TRUE(s.player.isActive("Panel/SafeArea/ClearPanel"));
    EXPECT_EQ(PlayerPrefs::getInt(ProgressKeys::clear(18), 0), 1);
    EXPECT_FALSE(s.player.find(s.at("Room0/Sweater/Collar"))->getComponent<Image>()->enabled())
        << "the fourth piece's picture goes with the clear";
    // Read with the check above, this shows that the clear switches off the Image component and
    // leaves the object itself active.
    EXPECT_TRUE(s.player.isActive(s.at("Room0/Sweater/Collar")));
    // hasKey is stricter than reading a 0: it proves that no game over was written at all, not
    // even as a zero.
    EXPECT_FALSE(PlayerPrefs::hasKey(ProgressKeys::gameOver(18, 0)));

    s.stage().animDone("gameover");  // a late "gameover" after the brown ball reports nothing
    EXPECT_FALSE(PlayerPrefs::hasKey(ProgressKeys::gameOver(18, 0)));
}

TEST(Stage18, TheWhiteBallTakenFirstCanNoLongerBeStainedAndKnitsTheGameOver) {
    Stage18 s;
    ASSERT_TRUE(s.take("Room0/itodamaItemWhite"));
    ASSERT_TRUE(s.take("Room0/coffeeCupItem"));
    // The white ball was picked up first, so the coffee sits in slot 1. With no ball left in the
    // basket the drop has no target, and both items stay held.
    EXPECT_FALSE(s.give(1, "Room0/itodamaItemWhite")) << "the basket's ball is gone";
    EXPECT_EQ(s.held(), 2);

    ASSERT_TRUE(s.give(0, "Room0/girlStandBy"));
    s.player.frames(1);
    EXPECT_EQ(s.state(), "Knit");
    EXPECT_EQ(s.piece("Body"), "art:stage18/sweater_body_white")
        << "the white ball keeps the scene's";
    // Sent while the knitting is still running. It must neither open the clear panel nor use up
    // the ending, since the game over still has to arrive after the wait below.
    s.stage().animDone("clear");  // a "clear" after the white ball reports nothing
    EXPECT_FALSE(s.player.isActive("Panel/SafeArea/ClearPanel"));
    s.player.advance(4.5f);
    EXPECT_TRUE(s.player.isActive("Panel/SafeArea/GameOverPanel"));
    EXPECT_EQ(PlayerPrefs::getInt(ProgressKeys::gameOver(18, 0), 0), 1);
    EXPECT_EQ(PlayerPrefs::getInt(ProgressKeys::complete(18), 0), 1) << "its one counted ending";
    EXPECT_FALSE(PlayerPrefs::hasKey(ProgressKeys::clear(18)));
}

// The coffee has two uses and serves for one of them. Given to the girl it leaves the bar and does
// not return to the room, so the white ball stays white and the brown one stays hidden, although
// the stage itself goes on.
TEST(Stage18, DrinkingTheCoffeeUsesItUpSoTheBrownBallCannotBeMade) {
    Stage18 s;
    ASSERT_TRUE(s.take("Room0/coffeeCupItem"));
    ASSERT_TRUE(s.give(0, "Room0/girlStandBy"));
    s.player.frames(1);
    EXPECT_EQ(s.state(), "CoffeeDrink");
    EXPECT_EQ(s.held(), 0);
    s.player.advance(2.5f);
    EXPECT_EQ(s.state(), "Idle") << "she drinks and waits on";
    EXPECT_FALSE(s.player.isActive(s.at("Room0/coffeeCupItem")));
    EXPECT_TRUE(s.player.isActive(s.at("Room0/itodamaItemWhite")));
    EXPECT_FALSE(s.player.isActive(s.at("Room0/itodamaItemBrown")));
    EXPECT_FALSE(s.player.isActive("Panel/SafeArea/GameOverPanel")) << "drinking is no ending";
}

// No object of the room gives the blue ball (it sits in a shut jar on the shelf); the
// script still takes one, and its ending is stored without counting towards completion.
TEST(Stage18, TheBlueBallIsOutOfReachButAcceptedWhenHeld) {
    Stage18 s;
    ASSERT_TRUE(s.player.tap(s.at("Room0/itodamaItemBlue"))) << s.player.lastError();
    s.player.frames(1);
    EXPECT_EQ(s.held(), 0) << "tapping the jar gives nothing";
    EXPECT_EQ(s.anim().currentStateName(2), "Wobble");
    s.player.advance(1);

    // The ball is put into the bar through the manager, as the jar gives none. This opens the
    // get-item panel, which has to be closed before the drag.
    ASSERT_TRUE(s.manager().addItem(toInt(ItemId::ItodamaBlue)));
    s.player.frames(1);
    ASSERT_TRUE(s.player.tap(MainScene::screen("GetItemPanel/CloseBtn")));
    ASSERT_TRUE(s.give(0, "Room0/girlStandBy"));
    s.player.frames(1);
    EXPECT_EQ(s.piece("SleeveL"), "art:stage18/sweater_sleeve_blue");
    EXPECT_EQ(s.player.find(s.at("Room0/KnitBall"))->getComponent<Image>()->sprite,
              "art:stage18/yarn_blue");
    s.player.advance(4.5f);
    EXPECT_TRUE(s.player.isActive("Panel/SafeArea/GameOverPanel"));
    EXPECT_EQ(PlayerPrefs::getInt(ProgressKeys::gameOver(18, 1), 0), 1);
    EXPECT_FALSE(PlayerPrefs::hasKey(ProgressKeys::gameOver(18, 0)));
    // Completion reads 0 here although game over 1 was saved, whereas the white ball's game over 0
    // brings it to 1.
    EXPECT_EQ(PlayerPrefs::getInt(ProgressKeys::complete(18), 0), 0)
        << "ending 1 counts for nothing";
}

TEST(Stage18, AnItemSheCannotKnitWithOnlyMakesHerLook) {
    Stage18 s;
    ASSERT_TRUE(s.manager().addItem(toInt(ItemId::Rope)));
    s.player.frames(1);
    ASSERT_TRUE(s.player.tap(MainScene::screen("GetItemPanel/CloseBtn")));
    ASSERT_TRUE(s.give(0, "Room0/girlStandBy"));
    s.player.frames(1);
    // The nod plays on layer 1 while the main state stays Idle, so her reaction does not start the
    // knitting.
    EXPECT_EQ(s.anim().currentStateName(1), "Nod");
    EXPECT_EQ(s.state(), "Idle");
    EXPECT_EQ(s.held(), 1) << "the rope stays in the bar";
    // None of the three yarn flags may be set, or the rope would have been taken for a ball and an
    // ending chosen.
    EXPECT_FALSE(s.stage().isWhiteDropped() || s.stage().isBrownDropped() ||
                 s.stage().isBlueDropped());
}

}  // namespace
}  // namespace tricklet
