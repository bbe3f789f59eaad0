/*
 * Moves a sheep over a pit and a flag in a small scene written for the test, and reads from the
 * animator whether a contact fired its trigger. Field writes the scene, loads it and keeps
 * pointers to the moving parts; sheepTo does one move and reports the state reached. A trigger
 * fires on entering a collider, so the sheep has to leave before it can fire again.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "tests/support/Player.h"
#include "tests/support/TempDir.h"

using namespace tricklet;

namespace {

// A sheep that walks into a pit and a flag; each has a 2D collider. The animator counts
// what it hears: each "hole" or "goal" sends it through a short state of its own.
struct Field {
    // Must stay declared before player: options(content) writes the scene file while player is
    // being initialized, and the reverse order of destruction keeps the directory until the player
    // is gone.
    TempDir content;
    Player player{options(content)};
    Animator* animator = nullptr;
    RectTransform* sheep = nullptr;

    static Player::Options options(TempDir& content) {
        // With positions as centres, the sheep's half width of 30 and the pit's of 50 make them
        // overlap when they are under 80 apart on both axes. At x = -400 it is clear of the pit;
        // at {20, 10} it is inside.
        content.write("scenes/Field.json", R"({"objects": [{"name": "Canvas",
          "components": [{"type": "Canvas"}], "children": [
          {"name": "Stage", "components": [{"type": "Animator", "controller": {
            "parameters": {"hole": "trigger", "goal": "trigger"},
            "layers": [{"name": "Base", "default": "Walk", "states": {
              "Walk": {"clip": "beat"}, "Fell": {"clip": "beat"}, "Won": {"clip": "beat"}},
              "transitions": [
                {"from": "Walk", "to": "Fell", "when": [{"trigger": "hole"}]},
                {"from": "Walk", "to": "Won", "when": [{"trigger": "goal"}]},
                {"from": "Fell", "to": "Walk", "exitTime": 1},
                {"from": "Won", "to": "Walk", "exitTime": 1}]}],
            "clips": {"beat": {"length": 0.1, "tracks": []}}}}],
           "children": [
            {"name": "Sheep", "rect": {"pos": [-400, 0], "size": [60, 60]},
             "components": [{"type": "Collider2D"}]},
            {"name": "Pit", "rect": {"pos": [0, 0], "size": [100, 100]},
             "components": [{"type": "Collider2D"},
                            {"type": "hole", "animator": "..", "holeAnim": "../Fall"}]},
            {"name": "Flag", "rect": {"pos": [400, 300], "size": [100, 100]},
             "components": [{"type": "Collider2D"}, {"type": "goal", "animator": ".."}]},
            {"name": "Fall", "rect": {"pos": [-300, -500], "size": [10, 10]}}]}]}]})");
        Player::Options o;
        o.content = content.path();
        return o;
    }

    Field() {
        player.loadScene("Field");
        player.frames(1);
        animator = player.find("Canvas/Stage")->getComponent<Animator>();
        sheep = &player.find("Canvas/Stage/Sheep")->rectTransform();
    }
    // Puts the sheep somewhere and lets the animator answer; returns the state it went to.
    std::string sheepTo(Vec2 pos) {
        sheep->anchoredPosition = pos;
        // The state must be read soon after the move, since Fell and Won last only one 0.1 s clip.
        // The 0.3 s below outlasts it, and both triggers can leave only from Walk.
        player.frames(2);
        std::string state = animator->currentStateName();
        player.advance(0.3f);  // back to walking
        return state;
    }
};

TEST(ContactTriggers, APitFiresOnEveryContactAndMovesItsFallToItself) {
    Field f;
    RectTransform& fall = f.player.find("Canvas/Stage/Fall")->rectTransform();
    const Vec2 pit = f.player.find("Canvas/Stage/Pit")->rectTransform().position();
    EXPECT_EQ(f.sheepTo({-400, 0}), "Walk") << "nothing touched yet";
    EXPECT_EQ(f.sheepTo({20, 10}), "Fell");
    EXPECT_EQ(fall.position(), pit);
    EXPECT_EQ(f.sheepTo({30, 10}), "Walk") << "still touching: no new contact";
    EXPECT_EQ(f.sheepTo({-400, 0}), "Walk");
    // Moves the fall away from the pit, so that finding it there again proves the second contact
    // moved it.
    fall.setPosition({5, 5});
    EXPECT_EQ(f.sheepTo({-10, 0}), "Fell") << "a second contact fires again";
    EXPECT_EQ(fall.position(), pit) << "and puts the fall at the same place";
}

TEST(ContactTriggers, AGoalFiresWhenTouched) {
    Field f;
    EXPECT_EQ(f.sheepTo({380, 280}), "Won");
    // Leaving the flag ends the contact; without this the next position, also on the flag, would
    // be no new one.
    EXPECT_EQ(f.sheepTo({-400, 0}), "Walk");
    EXPECT_EQ(f.sheepTo({420, 320}), "Won") << "and again on the next contact";
}

}  // namespace
