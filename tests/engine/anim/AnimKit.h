#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Component.h"
#include "engine/data/ReflectFwd.h"
#include "tests/support/Player.h"
#include "tests/support/TempDir.h"

namespace tricklet::test {

// The one journal that recorders and probes write to, so a test reads the order of a frame.
std::vector<std::string>& journal();

// Operations for animation events to call, one per argument kind.
class Recorder : public Component {
  public:
    static void reflect(Reflect<Recorder>& r);
    void hit() { journal().push_back("hit"); }
    void say(std::string s) { journal().push_back("say:" + s); }
    void count(int n) { journal().push_back("count:" + std::to_string(n)); }
    void level(float f);
};

// A second component on the same object that registers "hit" too.
class Echo : public Component {
  public:
    static void reflect(Reflect<Echo>& r);
    void hit() { journal().push_back("echo"); }
};

// A state behaviour that writes its entries and exits.
class EnterProbe : public StateMachineBehaviour {
  public:
    static void reflect(Reflect<EnterProbe>& r);
    std::string tag;
    void onStateEnter(Animator& a, int layer) override;
    void onStateExit(Animator& a, int layer) override;
};

// A scene with one animator on "Canvas/Stage" (plus a Recorder and an Echo) and, below it,
// "A" (Image + CanvasGroup) and "B" (Image), in a content folder of its own.
struct AnimScene {
    TempDir content;
    std::unique_ptr<Player> player;

    // Writes the controller file and the scene, loads it and returns the animator.
    Animator* load(const std::string& controllerJson, const std::string& animatorExtra = "");
    // Parses the scene only; returns the content errors.
    std::vector<std::string> errorsOf(const std::string& controllerJson);
    std::string sceneJson(const std::string& animatorExtra) const;
    void frames(int n = 1) { player->frames(n); }
    void tick(float seconds) { player->engine().tick(seconds); }
};

}  // namespace tricklet::test
