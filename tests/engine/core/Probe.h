#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/ReflectFwd.h"

namespace tricklet::test {

// Writes every lifecycle hook it hears into one journal shared by all probes, as
// "<tag>.<hook>", so a test can read the order of a whole frame.
class Probe : public Component {
  public:
    static std::vector<std::string>& journal() {
        static std::vector<std::string> j;
        return j;
    }
    static void reflect(Reflect<Probe>& r);

    std::string tag = "probe";
    bool destroySelfInAwake = false;

  protected:
    void awake() override;
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

  private:
    void note(const char* hook) { journal().push_back(tag + "." + hook); }
};

}  // namespace tricklet::test
