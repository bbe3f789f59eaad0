#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace tricklet {

class Component;
class GameObject;
class Scene;
class EventSystem;
class Runtime;
struct SceneAsset;

// Work that the engine runs once a frame at a fixed place in the frame (see Engine::tick).
// Routines and delayed calls run before all of these.
enum class FramePhase : int {
    Notifications = 5,
    Animators = 10,
    Tweens = 20,
    Physics = 30,
    Draw = 40
};

class FrameSystem {
  public:
    virtual ~FrameSystem() = default;
    virtual void tick() = 0;
};

// A callback run once after a delay, or repeatedly, while its owner lives.
struct ScheduledCall {
    std::weak_ptr<const int> owner;
    bool hasOwner = false;
    Component* component = nullptr;  // for cancelInvoke by name
    std::string operation;           // the name, for invoke()
    double due = 0;
    double period = -1;  // < 0: once
    bool realTime = false;
    bool cancelled = false;
    std::function<void()> fn;
};

// One run of the game: scenes, the frame, the scheduler and the systems. There is one
// current engine at a time (tests make a fresh one per case); the static facades
// (SceneManager, Time, ...) reach it through Engine::current(). The clock, the store and
// the services belong to the current Runtime, which the runtime host makes; an engine made
// without a host makes its own, so a bare engine in a unit test starts clean too.
class Engine {
  public:
    struct Config {
        std::filesystem::path contentRoot;
    };

    explicit Engine(Config config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* tryCurrent();

    // One frame: platform events, time, pending scene loads, start, pointer dispatch,
    // update, timers/delayed calls/routines, animators, tweens, physics, deferred
    // destroys, draw.
    void tick(float unscaledDelta);
    bool inFrame() const { return inFrame_; }
    const std::filesystem::path& contentRoot() const { return config_.contentRoot; }

    // Called on every live component when the app goes to or returns from the background.
    void setPaused(bool paused);
    bool paused() const { return paused_; }

    // Platform input and drawing hook into the frame here.
    std::function<void()> pollEvents;
    EventSystem& eventSystem() { return *eventSystem_; }

    template <class S>
    S& system() {
        auto it = systems_.find(typeid(S));
        if (it != systems_.end()) return static_cast<S&>(*it->second);
        auto owned = std::make_unique<S>();
        S& ref = *owned;
        addSystem(typeid(S), S::kPhase, std::move(owned));
        return ref;
    }
    template <class S>
    S* findSystem() {
        auto it = systems_.find(typeid(S));
        return it == systems_.end() ? nullptr : static_cast<S*>(it->second.get());
    }

    // Scheduling.
    std::shared_ptr<ScheduledCall> schedule(ScheduledCall call);
    RoutineHandle startRoutine(Component& owner, Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopRoutines(const Component& owner);
    void cancelCalls(const Component& owner, const std::string* operation);
    bool hasCalls(const Component& owner, const std::string& operation) const;

    // Deferred destruction, processed at the end of the frame.
    void queueDestroy(GameObject* object);
    void queueDestroy(Component* component);
    void flushDestroys();

    // Content errors are fatal: the game must not run half a scene. The default handler
    // prints the message and exits with status 2; tests install one that throws.
    using FatalHandler = std::function<void(const std::string&)>;
    static FatalHandler setFatalHandler(FatalHandler handler);
    [[noreturn]] static void fatal(const std::string& message);

    // Scene state (used through SceneManager).
    struct SceneState;
    SceneState& sceneState() { return *scenes_; }

    // Lifecycle plumbing used by GameObject and Component.
    void componentActivated(Component* c);
    void componentDeactivated(Component* c);
    void componentDetached(Component* c);

  private:
    void addSystem(std::type_index type, FramePhase phase, std::unique_ptr<FrameSystem> system);
    void runStarts();
    void runUpdates();
    void runScheduled();
    void runRoutines();
    void destroyObjectNow(GameObject* object);
    void destroyComponentNow(Component* component);

    struct RoutineEntry {
        uint64_t id;
        Ref<Component> owner;
        const Component* ownerKey;
        Routine::Handle handle;
        bool stopped = false;
        bool running = false;
    };

    std::unique_ptr<Runtime> ownRuntime_;  // first made, last gone
    Config config_;
    Engine* previous_ = nullptr;
    bool inFrame_ = false;
    bool paused_ = false;
    bool steppingRoutines_ = false;
    std::unique_ptr<EventSystem> eventSystem_;
    std::unique_ptr<SceneState> scenes_;
    std::map<std::type_index, std::unique_ptr<FrameSystem>> systems_;
    std::vector<std::pair<FramePhase, FrameSystem*>> orderedSystems_;
    std::vector<std::pair<FramePhase, FrameSystem*>> frameSystems_;
    std::vector<Component*> updatables_;
    size_t updatableHoles_ = 0;
    std::vector<Ref<Component>> startQueue_;
    std::vector<std::shared_ptr<ScheduledCall>> calls_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    uint64_t nextRoutineId_ = 1;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
};

}  // namespace tricklet
