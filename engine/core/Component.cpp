/*
 * Links a component to its game object and to the engine, which runs its routines, delayed calls
 * and destruction. Stopping, cancelling and querying go through Engine::tryCurrent() and do
 * nothing, or answer false, when there is no engine. Starting a routine, scheduling a call and
 * destroying use Engine::current(), after their own checks have passed.
 */
#include "engine/core/Component.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"
#include "engine/data/TypeRegistry.h"

namespace tricklet {

// The derived class's part is already gone here, so a virtual call made through this pointer would
// reach Component's own version.
Component::~Component() {
    if (auto* engine = Engine::tryCurrent()) {
        engine->componentDetached(this);
        engine->stopRoutines(*this);
    }
}

RectTransform& Component::rectTransform() const {
    return gameObject_->rectTransform();
}
const std::string& Component::name() const {
    return gameObject_->name();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    // Stored before the engine is told, so code run by the notification sees the new value. On an
    // object that is not live or not active only the flag changes.
    enabled_ = on;
    if (!gameObject_ || !gameObject_->live_ || !gameObject_->activeInHierarchy_) return;
    if (auto* engine = Engine::tryCurrent()) {
        if (on)
            engine->componentActivated(this);
        else
            engine->componentDeactivated(this);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabledState_ && !destroying_ && gameObject_ && gameObject_->activeInHierarchy_;
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (destroying_) return {};
    // Only the object's state counts here: a disabled component on an active object can still
    // start routines.
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        // It would be stopped at once anyway; say so rather than drop it silently.
        Debug::logErrorf("a routine cannot start on \"{}\": the object is switched off",
                         gameObject_ ? gameObject_->path() : std::string("?"));
        return {};
    }
    return Engine::current().startRoutine(*this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) {
    if (auto* engine = Engine::tryCurrent()) engine->stopRoutine(handle);
}

void Component::stopAllRoutines() {
    if (auto* engine = Engine::tryCurrent()) engine->stopRoutines(*this);
}

void Component::invoke(const std::string& operation, float delay) {
    // typeid(*this) gives the most derived type, so a subclass's operations are found from this
    // base method. A wrong name is reported now rather than when the call falls due.
    const TypeInfo* type = TypeRegistry::find(typeid(*this));
    const CallInfo* call = type ? type->findCall(operation) : nullptr;
    if (!call || call->arg != ArgKind::None) {
        Debug::logErrorf("invoke: {} has no operation \"{}\" without arguments",
                         type ? type->name : demangledName(typeid(*this)), operation);
        return;
    }
    ScheduledCall sc;
    sc.owner = lifeToken();
    sc.hasOwner = true;
    sc.component = this;
    sc.operation = operation;
    // A negative delay counts as 0: at time 12, a delay of 0.5 is due at 12.5 and one of -1 at 12.
    sc.due = Time::time() + std::max(0.f, delay);
    // Holds a bare `this`, valid only while the component lives; the life token travels with the
    // call as its owner.
    sc.fn = [this, call] { call->invoke(*this, CallArg{}); };
    Engine::current().schedule(std::move(sc));
}

void Component::cancelInvoke(const std::string& operation) {
    if (auto* engine = Engine::tryCurrent()) engine->cancelCalls(*this, &operation);
}

void Component::cancelInvoke() {
    if (auto* engine = Engine::tryCurrent()) engine->cancelCalls(*this, nullptr);
}

bool Component::isInvoking(const std::string& operation) const {
    auto* engine = Engine::tryCurrent();
    return engine && engine->hasCalls(*this, operation);
}

// Only queues the object. Null is ignored before the engine is asked for.
void destroy(GameObject* object) {
    if (object) Engine::current().queueDestroy(object);
}

void destroy(Component* component) {
    if (component) Engine::current().queueDestroy(component);
}

}  // namespace tricklet
