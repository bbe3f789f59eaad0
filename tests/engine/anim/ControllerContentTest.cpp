/*
 * Feeds controller JSON to the loader and checks the error texts that come back, then checks that
 * good controllers and shared clips reach a live animator. AnimScene supplies both routes:
 * errorsOf turns JSON text into a list of error strings, and load puts it in a scene and returns
 * the Animator. Tests that need a scene or clip file write it into the fixture's content folder,
 * and SceneLoader::parseFile reads such a scene directly. An error has the form "file at pointer:
 * problem", where the pointer is a JSON pointer counted from the root of the file named. Parsed
 * controllers outlive a scene reload, so a fresh parse needs the caches cleared first.
 */
#include <gtest/gtest.h>

#include "engine/anim/ControllerParser.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/anim/AnimKit.h"

using namespace tricklet;
using namespace tricklet::test;

namespace {

// A controller with one state "S" playing clip "c" (length 1) on layer 0, with `clipExtra`
// inside the clip and `stateExtra` inside the state, and `top` at the top level.
std::string controller(const std::string& clipExtra, const std::string& stateExtra = "",
                       const std::string& top = "") {
    // The extras are spliced in while their object is still open, so clipExtra, stateExtra and top
    // must each be empty or begin with a comma. For example, clipExtra `, "events": []` gives
    // `"c": {"length": 1, "events": []}`. The "}}" after it closes the clip and then "clips",
    // which leaves top beside "clips" at the root. The empty state T and the trigger "go" give the
    // one transition a valid target and condition, so the base text adds no errors of its own.
    return R"({"parameters": {"go": "trigger"}, "default": "S", "states": {"S": {"clip": "c")" +
           stateExtra +
           R"(}, "T": {}}, "transitions": [{"from": "S", "to": "T", "when": [{"trigger": "go"}]}], "clips": {"c": {"length": 1)" +
           clipExtra + "}}" + top + "}";
}

}  // namespace

// Each case holds one mistake and must produce an error with the right file, place and wording.
// The place is as narrow as the mistake allows: a bad value is named by its own key, keys out of
// order by the later key's time, and a transition with no condition by the whole transition.
TEST(ControllerContent, BadControllersNameTheFileThePlaceAndTheProblem) {
    struct Case {
        // Labels the case in failure output; it takes no part in the matching.
        const char* what;
        std::string json;
        // The JSON pointer must match in full, while the message need only appear somewhere in the
        // rest of the error, so wording around it can change freely.
        std::string pointer;
        std::string message;
    };
    // Cases about clips, tracks, events and behaviours use controller(), so their pointers start
    // at /clips/c or /states/S. Cases about states, parameters and transitions mostly write out
    // the whole JSON, because controller() fixes those parts.
    const Case cases[] = {
        {"missing clip", R"({"default": "S", "states": {"S": {"clip": "nope"}}})", "/states/S/clip",
         "no clip named \"nope\""},
        {"transition to a missing state",
         R"({"parameters": {"go": "trigger"}, "default": "S", "states": {"S": {}},
             "transitions": [{"from": "S", "to": "Z", "when": [{"trigger": "go"}]}]})",
         "/transitions/0/to", "no state named \"Z\""},
        {"undeclared parameter", R"({"default": "S", "states": {"S": {}, "T": {}},
             "transitions": [{"from": "S", "to": "T", "when": [{"bool": "ready"}]}]})",
         "/transitions/0/when/0/bool", "\"ready\", which \"parameters\" does not declare"},
        {"mistyped parameter",
         R"({"parameters": {"go": "trigger"}, "default": "S", "states": {"S": {}, "T": {}},
             "transitions": [{"from": "S", "to": "T", "when": [{"bool": "go"}]}]})",
         "/transitions/0/when/0/bool", "declared as a trigger, not a bool"},
        {"missing track path",
         controller(
             R"(, "tracks": [{"path": "Nope", "property": "active", "keys": [{"t": 0, "v": true}]}])"),
         "/clips/c/tracks/0/path", "no object at \"Nope\""},
        {"track path outside the animator",
         controller(
             R"(, "tracks": [{"path": "..", "property": "active", "keys": [{"t": 0, "v": true}]}])"),
         "/clips/c/tracks/0/path", "leads out of the animator's object \"Canvas/Stage\""},
        {"track on an object without the component",
         controller(
             R"(, "tracks": [{"path": "", "property": "alpha", "keys": [{"t": 0, "v": 1}]}])"),
         "/clips/c/tracks/0/property", "needs a CanvasGroup or a Graphic"},
        {"unknown behaviour", controller("", R"(, "behaviours": [{"type": "Nope"}])"),
         "/states/S/behaviours/0/type", "unknown state behaviour type \"Nope\""},
        {"a component as a behaviour", controller("", R"(, "behaviours": [{"type": "Image"}])"),
         "/states/S/behaviours/0/type", "\"Image\" is not a state behaviour"},
        {"behaviour field", controller("", R"(, "behaviours": [{"type": "EnterProbe", "tag": 3}])"),
         "/states/S/behaviours/0/tag", "expected a string"},
        {"unregistered event operation",
         controller(R"(, "events": [{"t": 0.5, "call": "stageClear"}])"), "/clips/c/events/0/call",
         "no component on \"Canvas/Stage\" (the animator's object) has an operation "
         "\"stageClear\""},
        {"event argument of the wrong kind",
         controller(R"(, "events": [{"t": 0.5, "call": "count", "arg": "three"}])"),
         "/clips/c/events/0/arg", "passes a string, but Recorder.count takes an int"},
        {"event after the clip's end", controller(R"(, "events": [{"t": 2, "call": "hit"}])"),
         "/clips/c/events/0/t", "within its clip"},
        {"keys out of order", controller(R"(, "tracks": [{"path": "A", "property": "rotation",
             "keys": [{"t": 0.5, "v": 1}, {"t": 0.2, "v": 2}]}])"),
         "/clips/c/tracks/0/keys/1/t", "keys are in time order"},
        {"unknown key", controller("", R"(, "sped": 2)"), "/states/S/sped", "unknown key \"sped\""},
        {"a value past a float's range",
         controller(R"(, "tracks": [{"path": "A", "property": "rotation",
             "keys": [{"t": 0, "v": 1e39}]}])"),
         "/clips/c/tracks/0/keys/0/v", "beyond what an animation value holds"},
        {"transition that would always fire", R"({"default": "S", "states": {"S": {}, "T": {}},
             "transitions": [{"from": "S", "to": "T"}]})",
         "/transitions/0", "needs a condition"},
    };
    for (const Case& c : cases) {
        // A new scene per case keeps one case's content from reaching the next.
        AnimScene s;
        const auto errors = s.errorsOf(c.json);
        // Stops the test rather than carrying on, because the failure message below reads
        // errors[0]. The cases after an empty result are then not run.
        ASSERT_FALSE(errors.empty()) << c.what;
        // The colon and space after the pointer are part of the match. Without them
        // "/clips/c/events/0/t" would also accept an error at a longer pointer that begins the
        // same way.
        const std::string want = "anim/test.controller.json at " + c.pointer + ": ";
        // One matching error is enough, so a mistake that sets off further errors still passes, in
        // whatever order they come.
        bool found = false;
        for (auto& e : errors)
            found = found || (e.find(want) == 0 && e.find(c.message) != std::string::npos);
        // Only the first error is printed on failure, even when several were reported.
        EXPECT_TRUE(found) << c.what << ": got " << errors[0];
    }
}

// The counterpart of the bad cases: the event lies at 0.5 in a clip of length 1, its argument is a
// number, the sprite track has a sprite value and the behaviour's tag is a string.
TEST(ControllerContent, AGoodControllerHasNoErrors) {
    AnimScene s;
    // Comparing with an empty list, rather than asking whether it is empty, makes a failure print
    // the errors themselves.
    EXPECT_EQ(s.errorsOf(controller(R"(, "events": [{"t": 0.5, "call": "level", "arg": 1}],
        "tracks": [{"path": "B", "property": "sprite", "keys": [{"t": 0, "v": "icon:x"}]}])",
                                    R"(, "behaviours": [{"type": "EnterProbe", "tag": "s"}])")),
              std::vector<std::string>{});
}

TEST(ControllerContent, AnInlineControllerReportsAgainstTheSceneFile) {
    AnimScene s;
    // The controller is an object inside the component instead of a path, and its state names a
    // clip that neither the controller nor the clips folder has.
    s.content.write("scenes/T.json", R"({"objects": [{"name": "Stage", "components": [
        {"type": "Animator", "controller": {"default": "S", "states": {"S": {"clip": "gone"}}}}]}]})");
    Engine engine(Engine::Config{s.content.path()});
    std::vector<ContentError> errors;
    SceneLoader::parseFile(s.content.path() / "scenes/T.json", s.content.path(), errors);
    // Exactly one error is expected, so the same missing clip must not be reported a second time.
    // The assert also guards the read of errors[0].
    ASSERT_EQ(errors.size(), 1u);
    // The pointer runs through the scene first, /objects/0/components/0/controller, and goes on
    // inside the controller with /states/S/clip. The message names both places searched for the
    // clip.
    EXPECT_EQ(errors[0].text(),
              "scenes/T.json at /objects/0/components/0/controller/states/S/clip: no clip named "
              "\"gone\" in \"clips\", and no shared clip clips/gone.json");
}

TEST(ControllerContent, AMissingControllerFileIsReportedWhereTheSceneNamesIt) {
    AnimScene s;
    // Here the controller is a string, so it is taken as a path below the content folder, and
    // nothing has been written there.
    s.content.write("scenes/T.json", R"({"objects": [{"name": "Stage", "components": [
        {"type": "Animator", "controller": "anim/none.json"}]}]})");
    Engine engine(Engine::Config{s.content.path()});
    std::vector<ContentError> errors;
    SceneLoader::parseFile(s.content.path() / "scenes/T.json", s.content.path(), errors);
    ASSERT_EQ(errors.size(), 1u);
    // With no controller file to point into, the error lands on the scene value that names it.
    EXPECT_EQ(errors[0].text(),
              "scenes/T.json at /objects/0/components/0/controller: no controller file "
              "\"anim/none.json\" in the content folder");
}

TEST(ControllerContent, AControllerFileIsParsedOnceAndSharedAcrossAnimatorsAndReloads) {
    AnimScene s;
    Animator* first = s.load(controller(""));
    ASSERT_NE(first, nullptr);
    // Only the address is kept, to be compared after the reload. The animator it came from belongs
    // to the scene being replaced, so `first` must not be used past this point.
    const AnimatorController* shared = first->controller.controller.get();
    SceneManager::loadScene("T");
    s.frames(1);
    // The animator is looked up anew by its path, since the reload builds new objects.
    Animator* again = s.player->find("Canvas/Stage")->getComponent<Animator>();
    ASSERT_NE(again, nullptr);
    // Equal addresses mean the second load took the controller already parsed instead of building
    // another.
    EXPECT_EQ(again->controller.controller.get(), shared);
    // A changed file is read again.
    ControllerParser::clearCache();
    // The scene cache is cleared along with the controller cache, so that neither the scene nor
    // its controller comes from an earlier read.
    SceneManager::clearCache();
    SceneManager::loadScene("T");
    s.frames(1);
    // Checks that a load from empty caches still ends with a controller on the animator; its
    // address is not compared.
    EXPECT_NE(s.player->find("Canvas/Stage")->getComponent<Animator>()->controller.controller.get(),
              nullptr);
}

// A clip in its own file plays from any controller that names it, and its mistakes are
// reported in its own file.
TEST(ControllerContent, ASharedClipPlaysFromAnyControllerThatNamesIt) {
    AnimScene s;
    // The clip name is the path below clips/ without the extension, so "shared/hop" is found here.
    // The file holds the clip object itself, with no "clips" wrapper.
    s.content.write("clips/shared/hop.json", R"({"length": 1, "tracks": [
        {"path": "A", "property": "rotation", "keys": [{"t": 0, "v": 0}, {"t": 1, "v": 90}]}],
        "events": [{"t": 0.5, "call": "hit"}]})");
    const std::string uses = R"({"default": "S", "states": {"S": {"clip": "shared/hop"}}})";
    Animator* animator = s.load(uses);
    ASSERT_NE(animator, nullptr);
    const AnimatorController* c = animator->controller.controller.get();
    // The controller text has no "clips" section, so the single entry can only be the shared clip,
    // and its file field records where it came from.
    ASSERT_EQ(c->clips.size(), 1u);
    EXPECT_EQ(c->clips[0].file, "clips/shared/hop.json");
    // Two steps of 0.5 bring the clip to exactly 1, its full length, where the last key says 90.
    // Reading 90 also shows that the end holds the last key and does not wrap round to 0.
    s.tick(0.5f);
    s.tick(0.5f);
    EXPECT_FLOAT_EQ(s.player->find("Canvas/Stage/A")->rectTransform().rotation, 90.f);

    // A controller's own clip of the same name comes first.
    EXPECT_EQ(s.errorsOf(R"({"default": "S", "states": {"S": {"clip": "shared/hop"}},
        "clips": {"shared/hop": {"length": 1}}})"),
              std::vector<std::string>{});

    // Two separate mistakes, one in a track and one in an event, show that checking goes on after
    // the first.
    s.content.write("clips/shared/bad.json", R"({"length": 1, "tracks": [
        {"path": "Nope", "property": "active", "keys": [{"t": 0, "v": true}]}],
        "events": [{"t": 0.5, "call": "stageClear"}]})");
    const auto errors = s.errorsOf(R"({"default": "S", "states": {"S": {"clip": "shared/bad"}}})");
    ASSERT_EQ(errors.size(), 2u);
    // rfind with a start of 0 can match only at the very beginning, so this is a "starts with"
    // test. The pointer is /tracks/0/path, without /clips/..., because it counts from the clip
    // file's root. The track error comes before the event error.
    EXPECT_EQ(errors[0].rfind("clips/shared/bad.json at /tracks/0/path: no object at", 0), 0u)
        << errors[0];
    EXPECT_EQ(errors[1].rfind("clips/shared/bad.json at /events/0/call: no component", 0), 0u)
        << errors[1];
}
