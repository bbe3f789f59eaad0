/*
 * Plays a controller's states on a game object. On each tick a layer may take a transition, then
 * its clip moves on by the frame time, fires the events it passed and writes its sampled tracks to
 * the bound components. The run state is built on first use and again after setController, as flat
 * arrays indexed through stateBase_ and clipBase_. Behaviours and events run outside code that may
 * switch the animator off or change the state, so playing() is asked after them before work goes
 * on.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/ControllerField.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Graphics.h"

namespace tricklet {

namespace {
// A looping clip shorter than a frame would otherwise fire its events thousands of times in
// one long frame; beyond this many passes the older ones are skipped.
constexpr double kMaxLoopPassesPerFrame = 256;
// Frame times are sums of 1/60 s in floats: an event at 1.0 s must not miss the frame that
// reaches 0.99999994. Both ends of the window move alike, so nothing fires twice.
constexpr double kTimeSlack = 1e-5;
}  // namespace

void Animator::reflect(Reflect<Animator>& r) {
    r.field("controller", &Animator::controller).field("speed", &Animator::speed);
}

Animator::Animator() = default;
Animator::~Animator() = default;

const AnimatorController* Animator::ctrl() const {
    return controller.controller.get();
}

// Resolves the track paths against this object at once, so the animator must already sit on its
// game object and the children must exist. An empty path means the object itself; a path that
// finds nothing leaves its tracks unbound.
void Animator::setController(std::shared_ptr<const AnimatorController> c) {
    controller = {};
    controller.controller = std::move(c);
    if (const AnimatorController* ac = ctrl())
        for (auto& path : ac->trackPaths)
            controller.pathObjects.emplace_back(path.empty() ? &gameObject()
                                                             : gameObject().find(path));
    // The next use rebuilds everything, so parameters and layers start again from the new
    // controller's defaults.
    built_ = false;
}

void Animator::awake() {
    ensureBuilt();
}

void Animator::onEnable() {
    Engine::current().system<AnimatorSystem>().add(this);
}

void Animator::onDisable() {
    // Uses findSystem, which can come back empty, because an animator may be disabled when the
    // system is not there.
    if (auto* s = Engine::current().findSystem<AnimatorSystem>()) s->remove(this);
}

// Const because the getters build lazily too, so parameters can be set or read before awake has
// run.
void Animator::ensureBuilt() const {
    if (!built_) const_cast<Animator*>(this)->build();
}

namespace {

// The component a track moves on its object: the rectangle, or for the look of the object
// its canvas group (alpha), graphic or image, or for "enabled" the first component of the
// track's type. `group` tells whether alpha goes to a canvas group.
Component* trackTarget(GameObject& o, const AnimationTrack& t, bool& group) {
    // Only the canvas group case writes group; the others leave it as the caller passed it.
    switch (t.property) {
        case TrackProperty::Alpha:
            if (auto* g = o.getComponent<CanvasGroup>()) {
                group = true;
                return g;
            }
            return o.getComponent<Graphic>();
        case TrackProperty::Color:
        case TrackProperty::RaycastTarget:
            return o.getComponent<Graphic>();
        case TrackProperty::Sprite:
            return o.getComponent<Image>();
        case TrackProperty::Enabled:
            for (auto& each : o.components())
                if (const TypeInfo* ti = TypeRegistry::typeOf(*each);
                    ti && ti->isA(t.component->type))
                    return each.get();
            return nullptr;
        default:
            // The movement properties need the rectangle. Active tracks land here as well, but
            // apply switches the object itself and ignores this component.
            return &o.rectTransform();
    }
}

}  // namespace

void Animator::build() {
    // Set before the work, so an ensureBuilt reached from inside it returns at once. Without a
    // controller the animator counts as built, with no layers.
    built_ = true;
    params_.clear();
    layers_.clear();
    stateBase_.clear();
    behaviours_.clear();
    clipBase_.clear();
    tracks_.clear();
    const AnimatorController* c = ctrl();
    if (!c) return;
    for (auto& p : c->parameters) params_.push_back({p.defaultBool, p.defaultInt, p.defaultFloat});
    const InstanceContext none;
    for (auto& layer : c->layers) {
        // The default state is not entered here: entered starts out false and the first tick does
        // it, so behaviours and events don't run during building.
        layers_.push_back({layer.defaultState, 0, false, 0});
        // The behaviour lists of all layers lie in one array. With layers of 3 and 2 states the
        // bases are 0 and 3, and state 1 of layer 1 is at index 4.
        stateBase_.push_back(static_cast<int>(behaviours_.size()));
        for (auto& state : layer.states) {
            auto& list = behaviours_.emplace_back();
            for (auto& proto : state.behaviours) {
                std::unique_ptr<Object> made = proto.type->create();
                auto* b = dynamic_cast<StateMachineBehaviour*>(made.get());
                // An object that is not a StateMachineBehaviour is dropped here, and made destroys
                // it.
                if (!b) continue;
                (void)made.release();  // the list below owns it now
                for (auto& apply : proto.fields) apply(*b, none);
                list.emplace_back(b);
            }
        }
    }
    // At least 4, because apply reads up to v[3] for a colour, whatever width the track has.
    size_t widest = 4;
    for (auto& clip : c->clips) {
        clipBase_.push_back(static_cast<int>(tracks_.size()));
        for (auto& t : clip.tracks) {
            BoundTrack bt;
            GameObject* o = t.path < static_cast<int>(controller.pathObjects.size())
                                ? controller.pathObjects[t.path].get()
                                : nullptr;
            widest = std::max(widest, static_cast<size_t>(t.width));
            if (o) {
                bt.object = o;
                Component* comp = trackTarget(*o, t, bt.group);
                bt.component = comp;
                // An Active track depends on the object's life, the others on their component's. A
                // track that found no component keeps an empty token, which sample takes as
                // expired, so apply doesn't meet a null component.
                if (t.property == TrackProperty::Active)
                    bt.life = o->lifeToken();
                else if (comp)
                    bt.life = comp->lifeToken();
            }
            // Pushed even when unbound, so that track i of a clip stays at clipBase_ + i.
            tracks_.push_back(std::move(bt));
        }
    }
    scratch_.assign(widest, 0.f);
}

std::string Animator::where() const {
    return "Animator on \"" + gameObject().path() + "\"";
}

// ---- parameters ------------------------------------------------------------------------

int Animator::param(const std::string& name, int expected, const char* op) const {
    // The setters and getters by name come through here. A result of -1 has already been logged;
    // setters then do nothing and getters return false or zero.
    ensureBuilt();
    const AnimatorController* c = ctrl();
    const int p = c ? c->findParameter(name) : -1;
    if (p < 0) {
        Debug::logf("{}: {}(\"{}\") names no parameter of its controller", where(), op, name);
        return -1;
    }
    const ParameterType type = c->parameters[p].type;
    // A negative expected type accepts any parameter. Otherwise the types must match, except that
    // getBool may also read a trigger; setBool may not write one.
    const bool ok = expected < 0
                        ? true
                        : static_cast<int>(type) == expected ||
                              (expected == static_cast<int>(ParameterType::Bool) &&
                               type == ParameterType::Trigger && std::string_view(op) == "getBool");
    if (!ok) {
        Debug::logf("{}: {}(\"{}\") on a {} parameter", where(), op, name, toString(type));
        return -1;
    }
    return p;
}

// The trigger stays set across frames until a transition that has it as a condition is taken, or
// resetTrigger clears it.
void Animator::setTrigger(const std::string& name) {
    if (int p = param(name, static_cast<int>(ParameterType::Trigger), "setTrigger"); p >= 0)
        params_[p].b = true;
}
void Animator::resetTrigger(const std::string& name) {
    if (int p = param(name, static_cast<int>(ParameterType::Trigger), "resetTrigger"); p >= 0)
        params_[p].b = false;
}
void Animator::setBool(const std::string& name, bool v) {
    if (int p = param(name, static_cast<int>(ParameterType::Bool), "setBool"); p >= 0)
        params_[p].b = v;
}
void Animator::setInteger(const std::string& name, int v) {
    if (int p = param(name, static_cast<int>(ParameterType::Int), "setInteger"); p >= 0)
        params_[p].i = v;
}
void Animator::setFloat(const std::string& name, float v) {
    if (int p = param(name, static_cast<int>(ParameterType::Float), "setFloat"); p >= 0)
        params_[p].f = v;
}
bool Animator::getBool(const std::string& name) const {
    const int p = param(name, static_cast<int>(ParameterType::Bool), "getBool");
    return p >= 0 && params_[p].b;
}
int Animator::getInteger(const std::string& name) const {
    const int p = param(name, static_cast<int>(ParameterType::Int), "getInteger");
    return p >= 0 ? params_[p].i : 0;
}
float Animator::getFloat(const std::string& name) const {
    const int p = param(name, static_cast<int>(ParameterType::Float), "getFloat");
    return p >= 0 ? params_[p].f : 0.f;
}
// Asks the controller directly, without building or logging, so it suits a test for an optional
// parameter.
bool Animator::hasParameter(const std::string& name) const {
    return ctrl() && ctrl()->findParameter(name) >= 0;
}

// ---- states ----------------------------------------------------------------------------

int Animator::layerCount() const {
    ensureBuilt();
    return static_cast<int>(layers_.size());
}

std::string Animator::currentStateName(int layer) const {
    ensureBuilt();
    // Without a controller layers_ is empty, so every index is turned away here before ctrl() is
    // dereferenced.
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
        Debug::logf("{}: there is no layer {}", where(), layer);
        return {};
    }
    return ctrl()->layers[layer].states[layers_[layer].state].name;
}

bool Animator::isName(int layer, std::string_view state) const {
    ensureBuilt();
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return false;
    return ctrl()->layers[layer].states[layers_[layer].state].name == state;
}

// The time since the state was entered, scaled by both speeds. It is not wrapped for loops and
// keeps growing after the clip has ended.
float Animator::stateTime(int layer) const {
    ensureBuilt();
    return layer >= 0 && layer < static_cast<int>(layers_.size())
               ? static_cast<float>(layers_[layer].time)
               : 0.f;
}

// Counts passes and is not limited to 1: 5 s into a clip of 2 s gives 2.5, so an exit time above 1
// waits for later passes.
float Animator::normalizedTime(int layer) const {
    ensureBuilt();
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return 0;
    const AnimatorState& s = ctrl()->layers[layer].states[layers_[layer].state];
    const float length = s.clip >= 0 ? ctrl()->clips[s.clip].length : 0.f;
    // An empty state (or a clip of no length) has played out as soon as it is entered.
    return length > 0 ? static_cast<float>(layers_[layer].time / length) : 1.f;
}

// True while the animator is on and the layer is still in the same entry of its state. The serial
// rises on each entry, so going back into the same state is noticed too. The layer index must be
// valid.
bool Animator::playing(int layer, unsigned serial) const {
    return isActiveAndEnabled() && layers_[layer].serial == serial;
}

void Animator::enterState(int layer, int state) {
    LayerRun& run = layers_[layer];
    run.state = state;
    run.time = 0;
    run.entered = true;
    // Raised before the behaviours run, so callers still holding the old serial stop once control
    // returns to them.
    const unsigned serial = ++run.serial;
    for (auto& b : behaviours_[stateBase_[layer] + state]) {
        b->onStateEnter(*this, layer);
        if (!playing(layer, serial)) return;
    }
    const AnimatorState& s = ctrl()->layers[layer].states[state];
    if (s.clip < 0) return;
    // Events at time 0 fire here because fireEvents leaves out the start of its window. Events are
    // in time order, so the first later one ends the search.
    for (auto& e : ctrl()->clips[s.clip].events) {
        if (e.time > 0) break;
        fireEvent(e);
        if (!playing(layer, serial)) return;
    }
    // Writes the pose at time 0 at once, which matters when the state has no speed and advance
    // does nothing.
    sample(layer);
}

// Every condition must hold; a transition with no conditions and no exit time holds at once.
// Triggers are only read here, since a transition that is tested may not be the one taken.
bool Animator::conditionsHold(int layer, const AnimatorTransition& t) const {
    // The small slack absorbs rounding, so an exit time of 1 is met at 0.9999995. A state without
    // a clip reports 1 and passes such an exit time immediately.
    if (t.hasExitTime && normalizedTime(layer) + 1e-6f < t.exitTime) return false;
    for (auto& c : t.conditions) {
        const ParamValue& v = params_[c.parameter];
        const bool isInt = ctrl()->parameters[c.parameter].type == ParameterType::Int;
        const float x = isInt ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.op) {
            case ConditionOp::If:
                ok = v.b;
                break;
            case ConditionOp::IfNot:
                ok = !v.b;
                break;
            case ConditionOp::Equals:
                // For equality the threshold of an Int parameter is cut to a whole number, so 2.7
                // compares as 2. Greater and Less compare as floats: 3 is greater than 2.7.
                ok = isInt ? v.i == static_cast<int>(c.threshold) : x == c.threshold;
                break;
            case ConditionOp::NotEqual:
                ok = isInt ? v.i != static_cast<int>(c.threshold) : x != c.threshold;
                break;
            case ConditionOp::Greater:
                ok = x > c.threshold;
                break;
            case ConditionOp::Less:
                ok = x < c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Transitions from any state are tried first, then those of the current state, and the first that
// holds wins, so their order in the controller is their priority. The result is true even when a
// behaviour stopped the change halfway.
bool Animator::takeTransition(int layer) {
    const AnimatorLayer& l = ctrl()->layers[layer];
    const int current = layers_[layer].state;
    const AnimatorTransition* chosen = nullptr;
    for (int i : l.fromAny) {
        const AnimatorTransition& t = l.transitions[i];
        // Without this a transition from any state would restart its own target on every frame
        // while its conditions hold.
        if (t.to == current && !t.toSelf) continue;
        if (conditionsHold(layer, t)) {
            chosen = &t;
            break;
        }
    }
    if (!chosen)
        for (int i : l.states[current].transitions)
            if (conditionsHold(layer, l.transitions[i])) {
                chosen = &l.transitions[i];
                break;
            }
    if (!chosen) return false;
    // Only the triggers of the chosen transition are used up; others wait for later. This happens
    // before the exit behaviours, so a trigger set again in onStateExit is kept.
    for (auto& c : chosen->conditions)
        if (ctrl()->parameters[c.parameter].type == ParameterType::Trigger)
            params_[c.parameter].b = false;
    const unsigned serial = layers_[layer].serial;
    for (auto& b : behaviours_[stateBase_[layer] + current]) {
        b->onStateExit(*this, layer);
        if (!playing(layer, serial)) return true;
    }
    enterState(layer, chosen->to);
    return true;
}

void Animator::advance(int layer, double dt) {
    LayerRun& run = layers_[layer];
    const AnimatorState& s = ctrl()->layers[layer].states[run.state];
    const double step = dt * s.speed;
    // A step of zero or less leaves time, events and pose alone, so a paused state doesn't
    // overwrite values set by other code, and a negative state speed doesn't play backwards.
    if (step <= 0) return;
    const double from = run.time;
    // Moved on before the events fire, so an event handler that asks for stateTime sees the end of
    // this frame. The time stays unwrapped because fireEvents needs to know which passes were
    // crossed.
    run.time += step;
    const unsigned serial = run.serial;
    if (s.clip >= 0) {
        fireEvents(layer, ctrl()->clips[s.clip], s.loop, from, run.time);
        if (!playing(layer, serial)) return;
    }
    sample(layer);
}

// Fires the events after from and up to and including to, so one that sits on a frame's edge
// belongs to the frame that reaches it.
void Animator::fireEvents(int layer, const AnimationClip& clip, bool loop, double from, double to) {
    if (clip.events.empty()) return;
    const unsigned serial = layers_[layer].serial;
    const double length = clip.length;
    if (!loop || length <= 0) {
        // Both ends are held at the clip's length. With a length of 1, a frame from 0.95 to 1.2
        // still fires an event at 1.0; on the next frame both ends are equal and nothing fires.
        const double a = std::min(from, length) + kTimeSlack, b = std::min(to, length) + kTimeSlack;
        if (b <= a) return;
        for (auto& e : clip.events) {
            if (e.time <= a) continue;
            if (e.time > b) break;
            fireEvent(e);
            if (!playing(layer, serial)) return;
        }
        return;
    }
    // Passes are counted from the state's entry. With a length of 1 and a frame from 0.9 to 2.1,
    // passes 0 to 2 are searched, and an event at 0.5 fires once, at 1.5.
    double firstPass = std::floor(from / length);
    const double lastPass = std::floor(to / length);
    // With a length of 0.125, a frame from 0 to 100 s ends in pass 800, so the search starts at
    // pass 544.
    if (lastPass - firstPass > kMaxLoopPassesPerFrame)
        firstPass = lastPass - kMaxLoopPassesPerFrame;
    for (double pass = firstPass; pass <= lastPass; ++pass) {
        const double base = pass * length;
        for (auto& e : clip.events) {
            const double at = base + e.time;
            if (at <= from + kTimeSlack) continue;
            if (at > to + kTimeSlack) break;
            fireEvent(e);
            if (!playing(layer, serial)) return;
        }
    }
}

void Animator::fireEvent(const AnimationEvent& e) {
    // An event may add or remove components; call the ones there when it fired.
    std::vector<Ref<Component>> targets;
    for (auto& c : gameObject().components()) targets.emplace_back(c.get());
    for (auto& ref : targets) {
        Component* c = ref.get();
        // A component may have gone, or be on its way out, because of a call made earlier in this
        // loop.
        if (!c || c->isDestroying()) continue;
        const TypeInfo* type = TypeRegistry::typeOf(*c);
        // Components that lack the operation, or take another kind of argument, are passed over
        // silently; all that match are called. The animator's own state is checked by the callers,
        // after the last component.
        const CallInfo* call = type ? type->findCall(e.operation) : nullptr;
        if (call && call->accepts(e.arg.kind)) call->invoke(*c, e.arg);
    }
}

void Animator::sample(int layer) {
    const LayerRun& run = layers_[layer];
    const AnimatorState& s = ctrl()->layers[layer].states[run.state];
    if (s.clip < 0) return;
    const AnimationClip& clip = ctrl()->clips[s.clip];
    double t = run.time;
    // A looping clip of 1 s at 2.25 s shows its pose at 0.25, and at exactly 2 s the first one.
    // Otherwise the last pose is held.
    if (s.loop && clip.length > 0)
        t = std::fmod(t, static_cast<double>(clip.length));
    else
        t = std::min(t, static_cast<double>(clip.length));
    const float ft = static_cast<float>(t);
    float* v = scratch_.data();
    const int base = clipBase_[s.clip];
    for (size_t i = 0; i < clip.tracks.size(); ++i) {
        const AnimationTrack& track = clip.tracks[i];
        const BoundTrack& bt = tracks_[base + i];
        // The target was missing at building or has been destroyed since; the other tracks still
        // play.
        if (!bt.object || bt.life.expired()) continue;
        track.sample(ft, v);
        apply(track, bt, v);
        // A track may switch off the animator's own object; the rest of the pose waits.
        if (!isActiveAndEnabled()) return;
    }
}

// Puts a track's sampled value `v` on the property it animates.
void Animator::apply(const AnimationTrack& track, const BoundTrack& bt, const float* v) {
    // The casts rely on trackTarget having picked the component for the same property, so the two
    // switches must change together. Flags arrive as floats and count as on above 0.5.
    switch (track.property) {
        case TrackProperty::Active:
            // Compared first, so setActive runs just when the flag changes and not on every frame.
            if (bt.object->activeSelf() != (v[0] > 0.5f)) bt.object->setActive(v[0] > 0.5f);
            break;
        case TrackProperty::AnchoredPosition:
            static_cast<RectTransform*>(bt.component)->anchoredPosition = {v[0], v[1]};
            break;
        case TrackProperty::LocalPosition:
            static_cast<RectTransform*>(bt.component)->setLocalPosition({v[0], v[1]});
            break;
        case TrackProperty::Rotation:
            static_cast<RectTransform*>(bt.component)->rotation = v[0];
            break;
        case TrackProperty::Scale:
            static_cast<RectTransform*>(bt.component)->localScale = {v[0], v[1]};
            break;
        // On a Graphic only the alpha is written, so the rest of its colour stays as it was.
        case TrackProperty::Alpha:
            if (bt.group)
                static_cast<CanvasGroup*>(bt.component)->alpha = v[0];
            else
                static_cast<Graphic*>(bt.component)->color.a = v[0];
            break;
        case TrackProperty::Color:
            static_cast<Graphic*>(bt.component)->color = {v[0], v[1], v[2], v[3]};
            break;
        case TrackProperty::Sprite: {
            // The sampled number is an index into the track's names; one past the end leaves the
            // sprite as it is.
            const auto index = static_cast<size_t>(v[0]);
            auto* image = static_cast<Image*>(bt.component);
            if (index < track.strings.size() && image->sprite != track.strings[index])
                image->sprite = track.strings[index];
            break;
        }
        case TrackProperty::RaycastTarget:
            static_cast<Graphic*>(bt.component)->raycastTarget = v[0] > 0.5f;
            break;
        case TrackProperty::Enabled:
            if (bt.component->enabled() != (v[0] > 0.5f)) bt.component->setEnabled(v[0] > 0.5f);
            break;
    }
}

void Animator::tick(float deltaTime) {
    ensureBuilt();
    if (!ctrl()) return;
    // A negative speed counts as 0. Transitions are still looked at when no time passes, so a
    // trigger works on an animator with speed 0.
    const double dt = static_cast<double>(deltaTime) * std::max(0.f, speed);
    // Layers run in order, so where two animate the same property the later one's value stands.
    for (int layer = 0; layer < static_cast<int>(layers_.size()); ++layer) {
        // A behaviour, event or track of an earlier layer may have switched the animator off; the
        // remaining layers then wait.
        if (!isActiveAndEnabled()) return;
        if (!layers_[layer].entered) {
            enterState(layer, layers_[layer].state);
            if (!isActiveAndEnabled()) return;
        }
        // At most one transition per layer per frame; a state entered now plays this
        // frame's time from its start.
        takeTransition(layer);
        if (!isActiveAndEnabled()) return;
        advance(layer, dt);
    }
}

}  // namespace tricklet
