#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/ControllerAsset.h"
#include "engine/anim/ParameterHandle.h"
#include "engine/core/Component.h"
#include "engine/data/ReflectFwd.h"

namespace tricklet {

class StateMachineBehaviour;

// Plays an animator controller on its object: each layer sits in one state, whose clip
// writes the tracks below the object and whose events call operations by name on the
// object's components. Runs in the Animators phase of the frame, on scaled game time times
// `speed` (0 freezes it; transitions still follow their conditions). Disabling the
// component (setEnabled(false)) stops it where it is, events and all.
//
// Scene fields: "controller" (a content-relative controller file or an inline controller),
// "speed".
class Animator : public Component {
  public:
    static void reflect(Reflect<Animator>& r);
    Animator();
    ~Animator() override;

    float speed = 1;
    ControllerAsset controller;

    // Uses a controller made in code; its track paths are looked up below this object now.
    void setController(std::shared_ptr<const AnimatorController> c);

    // A trigger stays set until a transition that tests it is taken. Naming a parameter
    // the controller does not declare (or one of another type) logs a line and changes
    // nothing.
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    void setBool(const std::string& name, bool v);
    void setInteger(const std::string& name, int v);
    void setFloat(const std::string& name, float v);
    bool getBool(const std::string& name) const;  // a trigger reads as set or not
    int getInteger(const std::string& name) const;
    float getFloat(const std::string& name) const;
    bool hasParameter(const std::string& name) const;

    // The same through the handles a script declares once (see ParameterHandle).
    void set(Trigger p) { setTrigger(std::string(p.name)); }
    void reset(Trigger p) { resetTrigger(std::string(p.name)); }
    void set(Bool p, bool v) { setBool(std::string(p.name), v); }
    void set(Int p, int v) { setInteger(std::string(p.name), v); }
    void set(Float p, float v) { setFloat(std::string(p.name), v); }
    bool get(Bool p) const { return getBool(std::string(p.name)); }
    int get(Int p) const { return getInteger(std::string(p.name)); }
    float get(Float p) const { return getFloat(std::string(p.name)); }

    int layerCount() const;
    std::string currentStateName(int layer = 0) const;
    bool isName(int layer, std::string_view state) const;
    // Seconds played in the current state (speed-scaled), and that over the clip's length.
    float stateTime(int layer = 0) const;
    float normalizedTime(int layer = 0) const;

    // One frame of playback; the animator system calls it.
    void tick(float deltaTime);

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

  private:
    struct ParamValue {
        bool b = false;
        int i = 0;
        float f = 0;
    };
    struct LayerRun {
        int state = 0;
        double time = 0;
        bool entered = false;
        unsigned serial = 0;  // bumped on every entry, so events can tell the state was left
    };
    struct BoundTrack {
        std::weak_ptr<const int> life;
        GameObject* object = nullptr;
        Component* component = nullptr;
        bool group = false;  // alpha on a CanvasGroup rather than a Graphic
    };

    const AnimatorController* ctrl() const;
    void ensureBuilt() const;
    void build();
    int param(const std::string& name, int expected, const char* op) const;
    bool playing(int layer, unsigned serial) const;
    void enterState(int layer, int state);
    bool takeTransition(int layer);
    bool conditionsHold(int layer, const AnimatorTransition& t) const;
    void advance(int layer, double dt);
    void fireEvents(int layer, const AnimationClip& clip, bool loop, double from, double to);
    void fireEvent(const AnimationEvent& e);
    void sample(int layer);
    static void apply(const AnimationTrack& track, const BoundTrack& bt, const float* v);
    std::string where() const;

    bool built_ = false;
    std::vector<ParamValue> params_;
    std::vector<LayerRun> layers_;
    std::vector<int> stateBase_;  // first behaviour list of each layer
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours_;
    std::vector<int> clipBase_;  // first bound track of each clip
    std::vector<BoundTrack> tracks_;
    std::vector<float> scratch_;
};

}  // namespace tricklet
