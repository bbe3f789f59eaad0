/*
 * Runs the game one frame at a time. tick fixes the order of work, and much of the rest fills
 * lists that a later step of tick drains. Hooks can add or remove entries while a list is being
 * walked, so updates, delayed calls and routines are walked by index up to the size at the start,
 * dead entries are first nulled or flagged, and erasing waits until it cannot disturb a walk.
 * Engines nest: each one makes itself current and its destructor restores the one before, so they
 * must be destroyed in reverse order.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"

namespace tricklet {
namespace {
Engine* g_current = nullptr;
Engine::FatalHandler& fatalHandler() {
    static Engine::FatalHandler h;
    return h;
}
}  // namespace

Engine::Engine(Config config)
    : ownRuntime_(Runtime::hosted() ? nullptr : std::make_unique<Runtime>()),
      config_(std::move(config)),
      previous_(g_current),
      scenes_(std::make_unique<SceneState>()) {
    // Set before the event system is built, so code run by that constructor already finds this
    // engine current.
    g_current = this;
    eventSystem_ = std::make_unique<EventSystem>();
}

Engine::~Engine() {
    // Tear the scenes down while the engine is still current: hooks may reach it.
    if (scenes_->active) scenes_->active->clear();
    scenes_->keepAlive->clear();
    scenes_->active.reset();
    routines_.clear();
    calls_.clear();
    systems_.clear();
    orderedSystems_.clear();
    eventSystem_.reset();
    g_current = previous_;
}

Engine& Engine::current() {
    if (!g_current) {
        std::fprintf(stderr, "fatal: no engine is running\n");
        std::abort();
    }
    return *g_current;
}

Engine* Engine::tryCurrent() {
    return g_current;
}

Engine::FatalHandler Engine::setFatalHandler(FatalHandler handler) {
    FatalHandler old = std::move(fatalHandler());
    fatalHandler() = std::move(handler);
    return old;
}

// A handler that returns does not keep the game running: control falls through to the log and the
// exit. Only a handler that leaves another way, such as by throwing, avoids them.
void Engine::fatal(const std::string& message) {
    if (auto& h = fatalHandler()) h(message);
    Debug::logError(message);
    std::fflush(stderr);
    std::exit(2);
}

void Engine::addSystem(std::type_index type, FramePhase phase,
                       std::unique_ptr<FrameSystem> system) {
    FrameSystem* raw = system.get();
    systems_.emplace(type, std::move(system));
    orderedSystems_.emplace_back(phase, raw);
    // The stable sort keeps systems of the same phase in the order they were added.
    std::stable_sort(orderedSystems_.begin(), orderedSystems_.end(),
                     [](auto& a, auto& b) { return a.first < b.first; });
}

void Engine::tick(float unscaledDelta) {
    inFrame_ = true;
    if (pollEvents) pollEvents();
    Time::advance(unscaledDelta);
    SceneManager::processPending();
    runStarts();
    eventSystem_->dispatch();
    runUpdates();
    runScheduled();
    runRoutines();
    // A system may come into being while the systems tick (the first collider enabled by
    // an animation event): walk a copy, and the newcomer ticks from the next frame on.
    frameSystems_ = orderedSystems_;
    for (auto& [phase, system] : frameSystems_)
        if (phase < FramePhase::Draw) system->tick();
    // Sits between the last phase below Draw and Draw itself, so objects queued earlier in the
    // frame are torn down before drawing.
    flushDestroys();
    for (auto& [phase, system] : frameSystems_)
        if (phase >= FramePhase::Draw) system->tick();
    inFrame_ = false;
}

void Engine::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    // A pause hook may destroy other components, so the live ones are collected first and one that
    // is gone by its turn is skipped.
    std::vector<Ref<Component>> live;
    SceneManager::forEachActiveComponent([&](Component* c) {
        live.emplace_back(c);
        return false;
    });
    for (auto& c : live)
        if (c) c->onApplicationPause(paused);
    // A paused app may be killed without another word: what it stored goes to disk now.
    if (paused) PlayerPrefs::save();
}

// ---- lifecycle -------------------------------------------------------------------------

void Engine::componentActivated(Component* c) {
    if (c->destroying_) return;
    if (!c->awoken_) {
        // Set before the hook, so that a nested activation from inside awake cannot run it twice.
        c->awoken_ = true;
        c->awake();
    }
    // awake runs even for a disabled component, but onEnable does not. The state is tested only
    // now because awake itself may have disabled, deactivated or destroyed something.
    if (c->destroying_ || !c->enabled_ || c->enabledState_ || !c->gameObject_->activeInHierarchy_)
        return;
    c->enabledState_ = true;
    if (c->updateSlot_ < 0) {
        c->updateSlot_ = static_cast<int>(updatables_.size());
        updatables_.push_back(c);
    }
    c->onEnable();
    // start is only queued here; runStarts calls it later and checks again that the component is
    // still active.
    if (!c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        startQueue_.emplace_back(c);
    }
}

void Engine::componentDeactivated(Component* c) {
    if (!c->enabledState_) return;
    // Cleared before onDisable runs, so a hook that switches the component off again returns at
    // the test above.
    c->enabledState_ = false;
    componentDetached(c);
    c->onDisable();
}

void Engine::componentDetached(Component* c) {
    if (c->updateSlot_ >= 0) {
        // The slot is nulled, not erased: runUpdates may be walking the array, and the other
        // components hold indexes into it.
        updatables_[c->updateSlot_] = nullptr;
        c->updateSlot_ = -1;
        ++updatableHoles_;
    }
}

void Engine::runStarts() {
    // Components made during a start are started in the same pass, before any update.
    for (int pass = 0; pass < 16 && !startQueue_.empty(); ++pass) {
        // Moved out so that start hooks queue newcomers into an empty list, which the next pass
        // takes. What is left after 16 passes waits for the next frame.
        auto queue = std::move(startQueue_);
        startQueue_.clear();
        for (auto& ref : queue) {
            Component* c = ref.get();
            if (!c) continue;
            // Cleared even if the component is skipped below, so that enabling it again later can
            // queue it again.
            c->startQueued_ = false;
            if (c->started_ || !c->isActiveAndEnabled() || c->gameObject_->destroying_) continue;
            c->started_ = true;
            c->start();
        }
    }
}

void Engine::runUpdates() {
    // Components enabled during an update land at or beyond n and wait for the next frame. The
    // array may be reallocated meanwhile, which an index survives and an iterator would not.
    const size_t n = updatables_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updatables_[i];
        if (!c || !c->started_ || c->destroying_ || c->gameObject_->destroying_) continue;
        c->update();
    }
    // Compacts only when there are more than 64 holes and they exceed a quarter of the array. With
    // 70 holes, 200 slots are compacted (280 > 200) but 300 slots are not. Order is kept and each
    // survivor learns its new index.
    if (updatableHoles_ > 64 && updatableHoles_ * 4 > updatables_.size()) {
        size_t w = 0;
        for (Component* c : updatables_) {
            if (!c) continue;
            c->updateSlot_ = static_cast<int>(w);
            updatables_[w++] = c;
        }
        updatables_.resize(w);
        updatableHoles_ = 0;
    }
}

// ---- scheduling ------------------------------------------------------------------------

std::shared_ptr<ScheduledCall> Engine::schedule(ScheduledCall call) {
    auto entry = std::make_shared<ScheduledCall>(std::move(call));
    calls_.push_back(entry);
    return entry;
}

void Engine::runScheduled() {
    const double scaled = Time::time(), real = Time::unscaledTime();
    const size_t n = calls_.size();
    for (size_t i = 0; i < n; ++i) {
        // A copy of the shared pointer, because the callback may schedule more calls and
        // reallocate calls_ under the loop.
        auto call = calls_[i];
        if (call->cancelled) continue;
        if (call->hasOwner && call->owner.expired()) {
            call->cancelled = true;
            continue;
        }
        const double now = call->realTime ? real : scaled;
        if (now + 1e-9 < call->due) continue;
        // Done before fn runs, so a one-shot call no longer counts as pending inside its own
        // callback. A repeating call falls at most one period behind: with due 1.0, period 0.5 and
        // now 3.0, the next due time is 2.5, not 1.5, which limits catching up after a long frame.
        // It still fires at most once a frame.
        if (call->period < 0)
            call->cancelled = true;
        else
            call->due = std::max(call->due + call->period, now - call->period);
        call->fn();
    }
    std::erase_if(calls_, [](auto& c) { return c->cancelled; });
}

// A null operation matches all calls of the owner. Entries are only flagged, as the caller may
// itself be a callback inside runScheduled, which erases them at its end.
void Engine::cancelCalls(const Component& owner, const std::string* operation) {
    for (auto& c : calls_)
        if (c->component == &owner && (!operation || c->operation == *operation))
            c->cancelled = true;
}

bool Engine::hasCalls(const Component& owner, const std::string& operation) const {
    for (auto& c : calls_)
        if (!c->cancelled && c->component == &owner && c->operation == operation) return true;
    return false;
}

RoutineHandle Engine::startRoutine(Component& owner, Routine routine) {
    if (!routine.valid()) return {};
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextRoutineId_++;
    entry->owner = Ref<Component>(&owner);
    entry->ownerKey = &owner;
    entry->handle = routine.release();
    // The entry is on the heap, so this reference stays good if the first steps start another
    // routine and routines_ grows. The running flag keeps a sweep from freeing the entry
    // meanwhile.
    RoutineEntry& e = *entry;
    routines_.push_back(std::move(entry));
    // Like a direct call, a routine runs its first steps at once, up to its first wait.
    e.running = true;
    Routine::resumeOnce(e.handle);
    e.running = false;
    const RoutineHandle id{e.id};
    if (e.handle.done()) e.stopped = true;
    return id;
}

void Engine::stopRoutine(RoutineHandle handle) {
    for (auto& e : routines_)
        if (e->id == handle.id) e->stopped = true;
}

void Engine::stopRoutines(const Component& owner) {
    for (auto& e : routines_)
        if (e->ownerKey == &owner) e->stopped = true;
    // While routines are being stepped the list is left alone; the step frees them after.
    if (steppingRoutines_) return;
    // Free the frames now unless one of them is on the stack.
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) {
        if (!e->stopped || e->running) return false;
        e->handle.destroy();
        return true;
    });
}

void Engine::runRoutines() {
    steppingRoutines_ = true;
    // Routines started during this walk have already run to their first wait, so they are not
    // stepped again until the next frame.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        RoutineEntry* e = routines_[i].get();
        if (e->stopped) continue;
        if (!e->owner) {
            e->stopped = true;
            continue;
        }
        e->running = true;
        const bool finished = Routine::step(e->handle);
        e->running = false;
        if (finished) e->stopped = true;
    }
    steppingRoutines_ = false;
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) {
        if (!e->stopped || e->running) return false;
        e->handle.destroy();
        return true;
    });
}

// ---- destruction -----------------------------------------------------------------------

void Engine::queueDestroy(GameObject* object) {
    if (!object || object->destroying_) return;
    // Flags the whole subtree at once: it gets no further start or update calls, although its
    // memory stays until flushDestroys. A repeated request stops at the test above.
    object->markDestroying();
    destroyObjects_.emplace_back(object);
}

void Engine::queueDestroy(Component* component) {
    if (!component || component->destroying_) return;
    if (component == static_cast<Component*>(&component->gameObject().rectTransform())) {
        Debug::logError("a RectTransform cannot be destroyed without its object");
        return;
    }
    component->destroying_ = true;
    destroyComponents_.emplace_back(component);
}

void Engine::flushDestroys() {
    // Teardown hooks may queue more destroys. These go into the emptied lists for the next pass,
    // and after 16 passes the rest wait for a later flush.
    for (int pass = 0; pass < 16 && (!destroyObjects_.empty() || !destroyComponents_.empty());
         ++pass) {
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& c : comps)
            if (Component* p = c.get()) destroyComponentNow(p);
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& o : objs)
            if (GameObject* p = o.get()) destroyObjectNow(p);
    }
}

void Engine::destroyObjectNow(GameObject* object) {
    object->teardown();
    auto owned = object->detach();  // freed here, with its subtree
}

void Engine::destroyComponentNow(Component* c) {
    componentDeactivated(c);
    if (c->awoken_) {
        c->awoken_ = false;
        c->onDestroy();
    }
    // Routines and delayed calls are matched by the component's address, so they are dropped
    // before the erase below deletes it.
    stopRoutines(*c);
    cancelCalls(*c, nullptr);
    auto& list = c->gameObject_->components_;
    std::erase_if(list, [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
}

}  // namespace tricklet
