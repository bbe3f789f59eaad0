/*
 * Plays short clips and checks what they write and which events they fire, at which moment. A test
 * loads a controller, moves time on by fixed frames or by one long tick, then reads the journal
 * and the properties of A and B. A frame is 1/60 s, so frame counts translate directly into clip
 * time. The journal is shared, and loading a scene through the kit clears it. The last test writes
 * its own scene, because it needs a button, and so has to clear the journal itself.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphics.h"
#include "tests/engine/anim/AnimKit.h"

using namespace tricklet;
using namespace tricklet::test;

namespace {

using Lines = std::vector<std::string>;

// One looping second: events at 0, 0.25 and 0.75, and a slide of A from 0 to 100.
const char* kLoop = R"({"default": "Walk", "states": {"Walk": {"clip": "walk"}},
    "clips": {"walk": {"length": 1, "loop": true,
      "tracks": [{"path": "A", "property": "pos", "keys": [{"t": 0, "v": [0, 0]}, {"t": 1, "v": [100, 0]}]}],
      "events": [{"t": 0.75, "call": "count", "arg": 2}, {"t": 0.25, "call": "count", "arg": 1},
                 {"t": 0, "call": "say", "arg": "top"}]}}})";

// Horizontal place of A, which doubles as a clock for the sliding clips: 100 units per second of
// clip means x = 30 at 0.3 s.
float ax(AnimScene& s) {
    return s.player->find("Canvas/Stage/A")->rectTransform().anchoredPosition.x;
}

}  // namespace

TEST(AnimatorEvents, EachArgumentKindReachesEveryComponentThatRegistersTheOperation) {
    AnimScene s;
    s.load(
        R"({"default": "A", "states": {"A": {"clip": "c"}}, "clips": {"c": {"length": 1, "events": [
        {"t": 0.1, "call": "hit"}, {"t": 0.2, "call": "say", "arg": "hello"}, {"t": 0.3, "call": "count", "arg": -3},
        {"t": 0.4, "call": "level", "arg": 0.25}, {"t": 0.5, "call": "level", "arg": 2}]}}})");
    // 40 frames are about 0.67 s, past the last event at 0.5 and short of the clip's end.
    s.frames(40);
    // "hit" gives two lines because both components register it, with the Recorder's first. The
    // whole number 2 in the JSON must still reach the float operation.
    EXPECT_EQ(journal(), (Lines{"hit", "echo", "say:hello", "count:-3", "level:0.25", "level:2"}));
}

TEST(AnimatorEvents, OneLongFrameFiresEveryPassedEventInOrderAcrossLoops) {
    AnimScene s;
    s.load(kLoop);
    s.tick(0.1f);  // enters Walk: the time-0 event fires on entry
    EXPECT_EQ(journal(), (Lines{"say:top"}));
    // The step spans two loop ends. Events fall due at 0.25, 0.75, 1.0, 1.25, 1.75 and 2.0, which
    // makes six new lines, the time-0 event firing again at each wrap.
    s.tick(2.0f);  // (0.1, 2.1]
    EXPECT_EQ(journal(),
              (Lines{"say:top", "count:1", "count:2", "say:top", "count:1", "count:2", "say:top"}));
    EXPECT_NEAR(ax(s), 10, 1e-3);  // 2.1 s wraps to 0.1 s
}

TEST(AnimatorEvents, FrameByFrameEachEventFiresOncePerPass) {
    AnimScene s;
    s.load(kLoop);
    s.frames(120);  // exactly two seconds
    // The same list as for one long frame: the way time is cut up must neither drop nor repeat an
    // event. The last "say:top" belongs to the wrap at exactly 2.0 s.
    EXPECT_EQ(journal(),
              (Lines{"say:top", "count:1", "count:2", "say:top", "count:1", "count:2", "say:top"}));
}

TEST(AnimatorEvents, ALeftStateFiresNothingMoreAndTheNewOneFiresItsTimeZeroEvents) {
    AnimScene s;
    Animator* a = s.load(R"({"parameters": {"go": "trigger"}, "default": "A",
        "states": {"A": {"clip": "a", "behaviours": [{"type": "EnterProbe", "tag": "a"}]},
                   "B": {"clip": "b", "behaviours": [{"type": "EnterProbe", "tag": "b"}]}},
        "transitions": [{"from": "A", "to": "B", "when": [{"trigger": "go"}]}],
        "clips": {"a": {"length": 1, "events": [{"t": 0, "call": "say", "arg": "a0"}, {"t": 0.5, "call": "say", "arg": "a5"}]},
                  "b": {"length": 1, "events": [{"t": 0, "call": "say", "arg": "b0"}]}}})");
    // 15 frames are 0.25 s, so A is left before its event at 0.5 is due.
    s.frames(15);
    a->setTrigger("go");
    // A full second more would bring up "a5" if the left state still played.
    s.frames(60);
    // The order is fixed too: the old state's exit comes before the new state's entry, and a
    // behaviour's entry before the time-0 event of the clip.
    EXPECT_EQ(journal(), (Lines{"enter:a:0", "say:a0", "exit:a:0", "enter:b:0", "say:b0"}));
}

TEST(AnimatorPlayback, SpeedZeroFreezesTheClipAndOneResumesIt) {
    AnimScene s;
    Animator* a = s.load(kLoop);
    s.frames(18);  // 0.3 s: past the event at 0.25
    const float frozenAt = ax(s);
    EXPECT_NEAR(frozenAt, 30, 1e-3);
    a->speed = 0;
    // At normal speed this second would run through a whole loop and fire both counts and the top
    // event.
    s.frames(60);
    EXPECT_FLOAT_EQ(ax(s), frozenAt);
    EXPECT_EQ(journal(), (Lines{"say:top", "count:1"}));
    a->speed = 1;
    s.frames(30);  // to 0.8 s
    EXPECT_NEAR(ax(s), 80, 1e-3);
    // From 0.3 s to 0.8 s only the event at 0.75 is passed. A second "count:1" would mean the clip
    // had started over.
    EXPECT_EQ(journal(), (Lines{"say:top", "count:1", "count:2"}));
}

TEST(AnimatorPlayback, ADisabledAnimatorFiresNothingAndResumesWhereItStopped) {
    AnimScene s;
    Animator* a = s.load(kLoop);
    // 6 frames are 0.1 s: the time-0 event has fired, and the one at 0.25 is still ahead.
    s.frames(6);
    a->setEnabled(false);
    s.frames(120);
    EXPECT_EQ(journal(), (Lines{"say:top"}));
    EXPECT_NEAR(ax(s), 10, 1e-3);
    a->setEnabled(true);
    // 12 more frames lead from 0.1 s to 0.3 s, past the event at 0.25 only. If the two disabled
    // seconds were caught up, more lines would appear.
    s.frames(12);
    EXPECT_EQ(journal(), (Lines{"say:top", "count:1"}));
}

TEST(AnimatorPlayback, PlaysOnScaledTimeTimesStateSpeed) {
    AnimScene s;
    s.load(R"({"default": "W", "states": {"W": {"clip": "walk", "speed": 0.5}},
        "clips": {"walk": {"length": 1, "tracks": [{"path": "A", "property": "pos",
            "keys": [{"t": 0, "v": [0, 0]}, {"t": 1, "v": [100, 0]}]}]}}})");
    Time::setTimeScale(2);
    s.frames(12);  // 0.2 s real, 0.4 s game, 0.2 s of clip at half speed
    // The time scale is global, so it is put back before the check and later tests run at normal
    // speed.
    Time::setTimeScale(1);
    EXPECT_NEAR(ax(s), 20, 1e-3);
}

TEST(AnimatorPlayback, TracksWriteEveryKindOfProperty) {
    AnimScene s;
    s.load(
        R"({"default": "S", "states": {"S": {"clip": "c"}}, "clips": {"c": {"length": 1, "tracks": [
        {"path": "A", "property": "localPosition", "keys": [{"t": 0, "v": [0, 0]}, {"t": 1, "v": [0, 200]}]},
        {"path": "A", "property": "rotation", "keys": [{"t": 0, "v": 0}, {"t": 1, "v": 90}]},
        {"path": "A", "property": "scale", "keys": [{"t": 0, "v": 1}, {"t": 1, "v": [3, 2]}]},
        {"path": "A", "property": "alpha", "keys": [{"t": 0, "v": 1}, {"t": 1, "v": 0}]},
        {"path": "B", "property": "alpha", "interpolation": "step", "keys": [{"t": 0, "v": 1}, {"t": 0.4, "v": 0.5}]},
        {"path": "B", "property": "color", "keys": [{"t": 0, "v": "#000000"}, {"t": 1, "v": "#ffffff"}]},
        {"path": "B", "property": "sprite", "keys": [{"t": 0, "v": "icon:a"}, {"t": 0.4, "v": "icon:b"}]},
        {"path": "B", "property": "raycastTarget", "keys": [{"t": 0.4, "v": false}]},
        {"path": "", "property": "enabled", "component": "Echo", "keys": [{"t": 0, "v": true}, {"t": 0.4, "v": false}]},
        {"path": "B", "property": "active", "keys": [{"t": 0, "v": true}, {"t": 0.9, "v": false}]}]}}})");
    // 30 frames are 0.5 s, the middle of the clip: linear tracks are halfway, and stepped ones are
    // past their key at 0.4.
    s.frames(30);
    GameObject* A = s.player->find("Canvas/Stage/A");
    GameObject* B = s.player->find("Canvas/Stage/B");
    EXPECT_NEAR(A->rectTransform().localPosition().y, 100, 1e-3);
    EXPECT_NEAR(A->rectTransform().rotation, 45, 1e-3);
    // A single number as a scale key stands for both axes, so the track runs from (1, 1) to (3, 2)
    // and reads (2, 1.5) at the middle.
    EXPECT_NEAR(A->rectTransform().localScale.x, 2, 1e-4);
    EXPECT_NEAR(A->rectTransform().localScale.y, 1.5, 1e-4);
    EXPECT_NEAR(A->getComponent<CanvasGroup>()->alpha, 0.5, 1e-4);
    EXPECT_FLOAT_EQ(A->getComponent<Image>()->color.a, 1);  // the group takes the alpha
    auto* img = B->getComponent<Image>();
    EXPECT_NEAR(img->color.r, 0.5, 1e-4);
    // Sprites can't be blended, so the value switches at the key: "icon:b" holds from 0.4 on.
    EXPECT_EQ(img->sprite, "icon:b");
    EXPECT_FALSE(img->raycastTarget);
    EXPECT_FALSE(s.player->find("Canvas/Stage")->getComponent<Echo>()->enabled());
    // The key that switches B off lies at 0.9, so B is still active at 0.5 s and inactive after
    // the next 30 frames.
    EXPECT_TRUE(B->activeSelf());
    s.frames(30);
    EXPECT_FALSE(B->activeSelf());
    EXPECT_FLOAT_EQ(img->color.a,
                    1);  // the colour track wrote after the step alpha: last track wins
}

TEST(AnimatorFrame, ATriggerSetByATapIsTakenThatFrameAndItsEventsRunBeforeThatFramesTweens) {
    AnimScene s;
    s.content.write("anim/test.controller.json",
                    R"({"parameters": {"go": "trigger"}, "default": "A",
        "states": {"A": {}, "B": {"clip": "b"}},
        "transitions": [{"from": "A", "to": "B", "when": [{"trigger": "go"}]}],
        "clips": {"b": {"length": 1, "events": [{"t": 0, "call": "say", "arg": "entered"}]}}})");
    // A button below the stage whose tap sets the trigger.
    s.content.write(
        "scenes/T.json",
        R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Stage", "components": [{"type": "Animator", "controller": "anim/test.controller.json"}, {"type": "Recorder"}],
         "children": [{"name": "Btn", "rect": {"size": [200, 200]},
                       "components": [{"type": "Image"}, {"type": "TapTrigger", "animator": "..", "trigger": "go"}]}]}]}]})");
    // This scene doesn't go through AnimScene::load, so the lines of earlier tests are removed by
    // hand.
    journal().clear();
    Player::Options o;
    o.content = s.content.path();
    s.player = std::make_unique<Player>(o);
    s.player->loadScene("T");
    GameObject* stage = s.player->find("Canvas/Stage");
    Animator* a = stage->getComponent<Animator>();
    // One frame lets the animator settle in A before the tween and the tap come in.
    s.frames(1);
    // The tween serves as a ruler: for 10 s it writes the frame number each frame, so the event's
    // place between two of its lines tells the frame and the order within it.
    Tween::value(*stage->getComponent<Recorder>(), 0, 1, 10,
                 [](float) { journal().push_back("tween@" + std::to_string(Time::frameCount())); });
    ASSERT_TRUE(s.player->tap("Canvas/Stage/Btn"));
    EXPECT_EQ(a->currentStateName(), "B");
    const long frame = Time::frameCount();  // the frame the finger came up
    auto at = std::find(journal().begin(), journal().end(), "say:entered");
    ASSERT_NE(at, journal().end());
    // The line after the event is read below, so it must exist first.
    ASSERT_NE(at + 1, journal().end());
    // The expected run is tween@(n-1), say:entered, tween@n, where n is the frame of the release.
    // An event one frame late would stand after tween@n instead.
    EXPECT_EQ(*(at - 1), "tween@" + std::to_string(frame - 1));
    EXPECT_EQ(*(at + 1), "tween@" + std::to_string(frame));
}
