/*
 * Calls operations by name on an object's components, at once for a button tap or through a
 * scheduled invoke when the object is enabled. Both ways share one search, which asks the type
 * registry which components declare the operation and logs an error when none does. The names come
 * from reflected fields, so a misspelt one shows up only when the call is made.
 */
#include "game/flow/ButtonCall.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"

namespace tricklet {

void ButtonCall::reflect(Reflect<ButtonCall>& r) {
    r.field("target", &ButtonCall::target).field("call", &ButtonCall::call);
}

void EnableCall::reflect(Reflect<EnableCall>& r) {
    r.field("call", &EnableCall::call);
}

namespace {
// Every component of `object` whose type declares `operation` without arguments, with
// that declaration.
template <class F>
bool forEachDeclaring(GameObject& object, const std::string& operation, F&& fn) {
    bool found = false;
    for (auto& c : object.components()) {
        const TypeInfo* type = TypeRegistry::typeOf(*c);
        const CallInfo* info = type ? type->findCall(operation) : nullptr;
        // An operation that takes an argument counts as not found, since neither caller has a
        // value to pass.
        if (!info || info->arg != ArgKind::None) continue;
        fn(*c, *info);
        found = true;
    }
    if (!found) Debug::logError(object.name() + " has no operation \"" + operation + "\" to call");
    return found;
}
}  // namespace

bool invokeOnObject(GameObject& object, const std::string& operation, float delay) {
    return forEachDeclaring(object, operation,
                            [&](Component& c, const CallInfo&) { c.invoke(operation, delay); });
}

bool callOnObject(GameObject& object, const std::string& operation) {
    return forEachDeclaring(object, operation,
                            [](Component& c, const CallInfo& info) { info.invoke(c, CallArg{}); });
}

void ButtonCall::start() {
    auto* button = gameObject().getComponent<Button>();
    if (!button) {
        Debug::logError(name() + ": ButtonCall needs a Button on its object");
        return;
    }
    button->OnClick().subscribe(*this, [this] {
        // The target is read at each tap, so a change made after start() takes effect.
        GameObject& to = target ? *target : gameObject();
        callOnObject(to, call);
    });
}

void EnableCall::onEnable() {
    invokeOnObject(gameObject(), call, 0);
}

}  // namespace tricklet
