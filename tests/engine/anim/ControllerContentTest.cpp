#include <gtest/gtest.h>

#include "engine/anim/ControllerParser.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/anim/AnimKit.h"

using namespace tricklet;
using namespace tricklet::test;

namespace {

// A controller with one state "S" playing clip "c" (length 1) on layer 0, with `clipExtra`
// inside the clip and `stateExtra` inside the state, and `top` at the top level.
std::string controller(const std::string& clipExtra, const std::string& stateExtra = "",
                       const std::string& top = "") {
    return R"({"parameters": {"go": "trigger"}, "default": "S", "states": {"S": {"clip": "c")" +
           stateExtra +
           R"(}, "T": {}}, "transitions": [{"from": "S", "to": "T", "when": [{"trigger": "go"}]}], "clips": {"c": {"length": 1)" +
           clipExtra + "}}" + top + "}";
}

}  // namespace

TEST(ControllerContent, BadControllersNameTheFileThePlaceAndTheProblem) {
    struct Case {
        const char* what;
        std::string json;
        std::string pointer;
        std::string message;
    };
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
        {"transition that would always fire", R"({"default": "S", "states": {"S": {}, "T": {}},
             "transitions": [{"from": "S", "to": "T"}]})",
         "/transitions/0", "needs a condition"},
    };
    for (const Case& c : cases) {
        AnimScene s;
        const auto errors = s.errorsOf(c.json);
        ASSERT_FALSE(errors.empty()) << c.what;
        const std::string want = "anim/test.controller.json at " + c.pointer + ": ";
        bool found = false;
        for (auto& e : errors)
            found = found || (e.find(want) == 0 && e.find(c.message) != std::string::npos);
        EXPECT_TRUE(found) << c.what << ": got " << errors[0];
    }
}

TEST(ControllerContent, AGoodControllerHasNoErrors) {
    AnimScene s;
    EXPECT_EQ(s.errorsOf(controller(R"(, "events": [{"t": 0.5, "call": "level", "arg": 1}],
        "tracks": [{"path": "B", "property": "sprite", "keys": [{"t": 0, "v": "icon:x"}]}])",
                                    R"(, "behaviours": [{"type": "EnterProbe", "tag": "s"}])")),
              std::vector<std::string>{});
}

TEST(ControllerContent, AnInlineControllerReportsAgainstTheSceneFile) {
    AnimScene s;
    s.content.write("scenes/T.json", R"({"objects": [{"name": "Stage", "components": [
        {"type": "Animator", "controller": {"default": "S", "states": {"S": {"clip": "gone"}}}}]}]})");
    Engine engine(Engine::Config{s.content.path()});
    std::vector<ContentError> errors;
    SceneLoader::parseFile(s.content.path() / "scenes/T.json", s.content.path(), errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text(),
              "scenes/T.json at /objects/0/components/0/controller/states/S/clip: no clip named "
              "\"gone\" in \"clips\"");
}

TEST(ControllerContent, AMissingControllerFileIsReportedWhereTheSceneNamesIt) {
    AnimScene s;
    s.content.write("scenes/T.json", R"({"objects": [{"name": "Stage", "components": [
        {"type": "Animator", "controller": "anim/none.json"}]}]})");
    Engine engine(Engine::Config{s.content.path()});
    std::vector<ContentError> errors;
    SceneLoader::parseFile(s.content.path() / "scenes/T.json", s.content.path(), errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text(),
              "scenes/T.json at /objects/0/components/0/controller: no controller file "
              "\"anim/none.json\" in the content folder");
}

TEST(ControllerContent, AControllerFileIsParsedOnceAndSharedAcrossAnimatorsAndReloads) {
    AnimScene s;
    Animator* first = s.load(controller(""));
    ASSERT_NE(first, nullptr);
    const AnimatorController* shared = first->controller.controller.get();
    SceneManager::loadScene("T");
    s.frames(1);
    Animator* again = s.player->find("Canvas/Stage")->getComponent<Animator>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->controller.controller.get(), shared);
    // A changed file is read again.
    ControllerParser::clearCache();
    SceneManager::clearCache();
    SceneManager::loadScene("T");
    s.frames(1);
    EXPECT_NE(s.player->find("Canvas/Stage")->getComponent<Animator>()->controller.controller.get(),
              nullptr);
}
