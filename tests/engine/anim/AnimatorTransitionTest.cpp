/*
 * Checks when an animator leaves a state: by trigger, by parameter condition, by exit time, from
 * any state, and on several layers at once. Each test writes its states and transitions as JSON,
 * sets parameters through the animator and then plays frames, because a parameter takes effect
 * only when a frame evaluates the transitions. State names and the remaining trigger values show
 * which transition was taken. Frames last 1/60 s, which the exit time checks count on. Log lines
 * are captured where a call is expected to be refused.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Debug.h"
#include "tests/engine/anim/AnimKit.h"

using namespace tricklet;
using namespace tricklet::test;

TEST(AnimatorTransitions, ATriggerStaysSetUntilATransitionTakesIt) {
    AnimScene s;
    Animator* a = s.load(R"({"parameters": {"go": "trigger"}, "default": "A",
        "states": {"A": {"clip": "half"}, "B": {}, "C": {}},
        "transitions": [{"from": "A", "to": "B", "exitTime": 1},
                        {"from": "B", "to": "C", "when": [{"trigger": "go"}]}],
        "clips": {"half": {"length": 0.5}}})");
    ASSERT_NE(a, nullptr);
    a->setTrigger("go");
    // 10 frames are about 0.17 s, so the clip of 0.5 s is still playing and its exit transition
    // can't fire yet.
    s.frames(10);  // A has no transition that tests "go"
    EXPECT_TRUE(a->isName(0, "A"));
    EXPECT_TRUE(a->getBool("go"));
    // 35 frames in all reach about 0.58 s, which leaves a few frames after the clip's end for both
    // moves, A to B and B to C.
    s.frames(25);  // A ends, B takes the trigger at once
    EXPECT_EQ(a->currentStateName(), "C");
    EXPECT_FALSE(a->getBool("go"));
    // The second half checks the other way to clear a trigger: by hand, with no transition
    // involved.
    a->setTrigger("go");
    a->resetTrigger("go");
    EXPECT_FALSE(a->getBool("go"));
}

TEST(AnimatorTransitions, ExitTimeWaitsForTheClipToPlayOut) {
    AnimScene s;
    Animator* a = s.load(R"({"default": "A", "states": {"A": {"clip": "half"}, "B": {}},
        "transitions": [{"from": "A", "to": "B", "exitTime": 1}],
        "clips": {"half": {"length": 0.5}}})");
    s.frames(29);
    EXPECT_EQ(a->currentStateName(), "A");
    // 29 frames of 1/60 s over a clip of 0.5 s give 29/30, just short of the exit time of 1.
    EXPECT_NEAR(a->normalizedTime(), 29.f / 30, 1e-4);
    // The clip ends on frame 30. The second frame leaves room for rounding in the summed time.
    s.frames(2);
    EXPECT_EQ(a->currentStateName(), "B");
}

TEST(AnimatorTransitions, BoolIntAndFloatConditions) {
    // One condition, the parameter change made before playing, and whether the transition must
    // follow. An empty setter tests the parameter's default.
    struct Case {
        const char* condition;
        std::function<void(Animator&)> set;
        bool taken;
    };
    // The int rows also fix the bounds: "greater" and "less" are strict, so a value of 2 passes
    // neither of them against 2.
    const Case cases[] = {
        {R"({"bool": "flag"})", [](Animator& a) { a.setBool("flag", true); }, true},
        {R"({"bool": "flag"})", [](Animator&) {}, false},
        {R"({"bool": "flag", "is": false})", [](Animator&) {}, true},
        {R"({"bool": "on", "is": false})", [](Animator&) {}, false},  // "on" defaults to true
        {R"({"int": "n", "equals": 3})", [](Animator& a) { a.setInteger("n", 3); }, true},
        {R"({"int": "n", "equals": 3})", [](Animator& a) { a.setInteger("n", 2); }, false},
        {R"({"int": "n", "notEquals": 3})", [](Animator& a) { a.setInteger("n", 2); }, true},
        {R"({"int": "n", "greater": 2})", [](Animator& a) { a.setInteger("n", 3); }, true},
        {R"({"int": "n", "greater": 2})", [](Animator& a) { a.setInteger("n", 2); }, false},
        {R"({"int": "n", "less": 2})", [](Animator& a) { a.setInteger("n", 1); }, true},
        {R"({"int": "n", "less": 2})", [](Animator& a) { a.setInteger("n", 2); }, false},
        {R"({"float": "x", "greater": 0.5})", [](Animator& a) { a.setFloat("x", 0.6f); }, true},
        {R"({"float": "x", "less": 0.5})", [](Animator& a) { a.setFloat("x", 0.6f); }, false},
    };
    // Each row gets a scene of its own, so a parameter set by one row can't satisfy the next.
    for (const Case& c : cases) {
        AnimScene s;
        // The row's condition is put in as the only entry of the "when" list, so it alone decides
        // the move.
        Animator* a = s.load(
            std::string(R"({"parameters": {"flag": "bool", "on": {"type": "bool", "default": true},
            "n": "int", "x": "float"}, "default": "Idle", "states": {"Idle": {}, "Yes": {}},
            "transitions": [{"from": "Idle", "to": "Yes", "when": [)") +
            c.condition + "]}]}");
        ASSERT_NE(a, nullptr) << c.condition;
        c.set(*a);
        s.frames(2);
        EXPECT_EQ(a->isName(0, "Yes"), c.taken) << c.condition;
    }
}

TEST(AnimatorTransitions, AnyStateTransitionsLeaveEveryStateButDoNotReenterTheirTarget) {
    AnimScene s;
    Animator* a = s.load(R"({"parameters": {"walk": "trigger", "hit": "trigger"}, "default": "Idle",
        "states": {"Idle": {}, "Walk": {}, "Hit": {"behaviours": [{"type": "EnterProbe", "tag": "hit"}]}},
        "transitions": [{"from": "Idle", "to": "Walk", "when": [{"trigger": "walk"}]},
                        {"from": "any", "to": "Hit", "when": [{"trigger": "hit"}]}]})");
    // Leaves Idle first, so that the any-state transition is taken from a state other than the
    // default.
    a->setTrigger("walk");
    s.frames(1);
    EXPECT_EQ(a->currentStateName(), "Walk");
    a->setTrigger("hit");
    s.frames(1);
    EXPECT_EQ(a->currentStateName(), "Hit");
    // The animator is in Hit already, the target of the any-state transition, so this trigger
    // finds nothing to take it.
    a->setTrigger("hit");
    s.frames(5);
    // Only Hit carries a probe, so a single line proves a single entry. Re-entering would add an
    // exit and a second entry.
    EXPECT_EQ(journal(), (std::vector<std::string>{"enter:hit:0"}));
    EXPECT_TRUE(a->getBool("hit"));  // not taken, so still set
}

TEST(AnimatorTransitions, OneTransitionPerLayerPerFrame) {
    AnimScene s;
    Animator* a = s.load(R"({"parameters": {"go": "trigger", "on": "trigger"}, "default": "A",
        "states": {"A": {}, "B": {}, "C": {}},
        "transitions": [{"from": "A", "to": "B", "when": [{"trigger": "go"}]},
                        {"from": "B", "to": "C", "when": [{"trigger": "on"}]}]})");
    s.frames(1);
    a->setTrigger("go");
    // Both triggers are set before the frame, so the way from A through B to C is open at once.
    // Stopping in B shows that a layer takes one step per frame, and "on" has to wait for the
    // next.
    a->setTrigger("on");
    s.frames(1);
    EXPECT_EQ(a->currentStateName(), "B");
    s.frames(1);
    EXPECT_EQ(a->currentStateName(), "C");
}

TEST(AnimatorTransitions, LayersChangeStateIndependently) {
    AnimScene s;
    Animator* a = s.load(R"({"parameters": {"run": "trigger", "jump": "trigger"},
        "layers": [
          {"name": "Base", "default": "Idle", "states": {"Idle": {}, "Run": {}},
           "transitions": [{"from": "Idle", "to": "Run", "when": [{"trigger": "run"}]}]},
          {"name": "Jump", "default": "ground", "states": {"ground": {}, "jump": {"clip": "hop"}},
           "transitions": [{"from": "ground", "to": "jump", "when": [{"trigger": "jump"}]},
                           {"from": "jump", "to": "ground", "exitTime": 1}]}],
        "clips": {"hop": {"length": 0.5}}})");
    ASSERT_EQ(a->layerCount(), 2);
    // Only the second layer tests "jump", so the base layer must stay in Idle.
    a->setTrigger("jump");
    s.frames(1);
    EXPECT_EQ(a->currentStateName(0), "Idle");
    EXPECT_TRUE(a->isName(1, "jump"));
    a->setTrigger("run");
    s.frames(1);
    EXPECT_EQ(a->currentStateName(0), "Run");
    // Run on the base layer must not cut the hop short: the second layer is still in its own
    // state.
    EXPECT_EQ(a->currentStateName(1), "jump");
    // 40 frames are about 0.67 s, longer than the hop of 0.5 s, so the second layer returns to the
    // ground through its exit time while the base layer keeps Run.
    s.frames(40);
    EXPECT_EQ(a->currentStateName(1), "ground");
    EXPECT_EQ(a->currentStateName(0), "Run");
    LogCapture log;
    // There are two layers, so index 2 is one past the end. Such a query answers with an empty
    // name or false instead of failing.
    EXPECT_EQ(a->currentStateName(2), "");
    EXPECT_FALSE(a->isName(2, "jump"));
    // The two queries together leave one matching line.
    EXPECT_EQ(log.count("no layer 2"), 1);
}

TEST(AnimatorParameters, AnUndeclaredOrMistypedParameterLogsOneLineAndChangesNothing) {
    AnimScene s;
    Animator* a = s.load(R"({"parameters": {"go": "trigger", "flag": "bool"}, "default": "A",
        "states": {"A": {}, "B": {}},
        "transitions": [{"from": "A", "to": "B", "when": [{"trigger": "go"}]}]})");
    LogCapture log;
    a->setTrigger("nope");
    // The search text includes the quotes, so the line has to name the parameter as it was passed.
    EXPECT_EQ(log.count("\"nope\""), 1);
    a->setBool("go", true);  // a trigger is not a bool
    EXPECT_EQ(log.count("setBool(\"go\") on a trigger parameter"), 1);
    a->setInteger("flag", 1);
    // Three refused calls, three lines in total: none of them logs twice, and nothing else is
    // written.
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_FALSE(a->hasParameter("nope"));
    // If setBool had set the trigger in spite of the wrong type, these frames would have moved the
    // animator to B.
    s.frames(3);
    EXPECT_EQ(a->currentStateName(), "A");
    EXPECT_FALSE(a->getBool("flag"));
}
