/*
 * Builds a small throwaway scene around one animator and records what the animator does to it.
 * Events and state behaviours append text lines to one shared journal, so a test compares a list
 * of strings to check both what ran and in which order. A test either loads a controller into a
 * Player and plays it, or only parses it and reads the errors. Both ways write the same two files
 * first, since the scene refers to the controller by path.
 */
#include "tests/engine/anim/AnimKit.h"

#include <fmt/format.h>

#include "engine/anim/ControllerParser.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Reflect.h"
#include "engine/data/SceneAsset.h"

namespace tricklet::test {

TRICKLET_REGISTER(Recorder);
TRICKLET_REGISTER(Echo);
TRICKLET_REGISTER(EnterProbe);

std::vector<std::string>& journal() {
    // A function-local static is built on first use and lives for the whole process, so lines
    // carry over between tests until someone clears it.
    static std::vector<std::string> j;
    return j;
}

void Recorder::reflect(Reflect<Recorder>& r) {
    // The names given here are the ones a clip's "call" must use.
    r.call("hit", &Recorder::hit)
        .call("say", &Recorder::say)
        .call("count", &Recorder::count)
        .call("level", &Recorder::level);
}

void Recorder::level(float f) {
    // fmt writes the shortest form, so 2 becomes "level:2", where std::to_string would give
    // "level:2.000000".
    journal().push_back(fmt::format("level:{}", f));
}

void Echo::reflect(Reflect<Echo>& r) {
    r.call("hit", &Echo::hit);
}

void EnterProbe::reflect(Reflect<EnterProbe>& r) {
    r.base<StateMachineBehaviour>();
    r.field("tag", &EnterProbe::tag);
}

void EnterProbe::onStateEnter(Animator&, int layer) {
    journal().push_back(fmt::format("enter:{}:{}", tag, layer));
}
void EnterProbe::onStateExit(Animator&, int layer) {
    journal().push_back(fmt::format("exit:{}:{}", tag, layer));
}

std::string AnimScene::sceneJson(const std::string& animatorExtra) const {
    // The extra text lands inside the Animator object, right after the controller's value, so it
    // must start with a comma unless it is empty.
    return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Stage", "components": [
            {"type": "Animator", "controller": "anim/test.controller.json")" +
           animatorExtra + R"(},
            {"type": "Recorder"}, {"type": "Echo"}],
         "children": [
            {"name": "A", "rect": {"pos": [0, 0], "size": [100, 100]},
             "components": [{"type": "Image"}, {"type": "CanvasGroup"}]},
            {"name": "B", "rect": {"pos": [200, 0], "size": [100, 100]}, "components": [{"type": "Image"}]}]}]}]})";
}

Animator* AnimScene::load(const std::string& controllerJson, const std::string& animatorExtra) {
    // Cleared before loading, so lines written while the scene loads are kept.
    journal().clear();
    content.write("anim/test.controller.json", controllerJson);
    content.write("scenes/T.json", sceneJson(animatorExtra));
    Player::Options o;
    o.content = content.path();
    player = std::make_unique<Player>(o);
    player->loadScene("T");
    GameObject* stage = player->find("Canvas/Stage");
    // Gives null when the stage object was not found, so a test with a doubtful controller should
    // assert the pointer first.
    return stage ? stage->getComponent<Animator>() : nullptr;
}

std::vector<std::string> AnimScene::errorsOf(const std::string& controllerJson) {
    // Each call reuses the same controller path, so a cached parse would hide the new text.
    ControllerParser::clearCache();
    content.write("anim/test.controller.json", controllerJson);
    const auto file = content.write("scenes/T.json", sceneJson(""));
    Engine engine(Engine::Config{content.path()});
    std::vector<ContentError> errors;
    SceneLoader::parseFile(file, content.path(), errors);
    std::vector<std::string> out;
    for (auto& e : errors) out.push_back(e.text());
    return out;
}

}  // namespace tricklet::test
