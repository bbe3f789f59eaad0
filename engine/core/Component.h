#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace tricklet {

class GameObject;
class RectTransform;
class Collider2D;
class Engine;

// Behaviour attached to a GameObject. The engine calls the hooks below; none of them is
// called on a component whose object is waiting to be destroyed, except the teardown ones.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    RectTransform& rectTransform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, on an object that is active in the hierarchy, and not being destroyed.
    bool isActiveAndEnabled() const;
    bool isDestroying() const { return destroying_; }

    // Timed step sequences owned by this component: they stop when it is destroyed or its
    // object is switched off (not when the component alone is disabled).
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();

    // Calls the named operation of this component (registered with Reflect) after `delay`
    // seconds of scaled game time. An unknown name is logged and nothing is scheduled.
    void invoke(const std::string& operation, float delay);
    void cancelInvoke(const std::string& operation);
    void cancelInvoke();
    bool isInvoking(const std::string& operation) const;

  protected:
    friend class GameObject;
    friend class Engine;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

  public:
    // Also called by the platform and by Collider2D, so public.
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onTriggerEnter2D(Collider2D& /*other*/) {}

  protected:
    // Engine-internal: called once, right after the component is attached to its object
    // and before any lifecycle hook, so a component can adjust its object (a canvas sizes itself).
    virtual void attached() {}

  private:
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledState_ = false;  // onEnable ran and onDisable has not
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;
    int updateSlot_ = -1;
};

// Removes an object (with its children) or a component at the end of the current frame.
void destroy(GameObject* object);
void destroy(Component* component);

}  // namespace tricklet
