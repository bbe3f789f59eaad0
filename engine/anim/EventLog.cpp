/*
 * Counts the animation events that reach it and writes one debug line for each. The operations
 * share a single counter, and each line starts with the object's path, so objects can be told
 * apart in the log.
 */
#include "engine/anim/EventLog.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

namespace tricklet {

void EventLog::reflect(Reflect<EventLog>& r) {
    // Content calls the operations by these strings, so renaming one breaks the clips that use it.
    r.call("log", &EventLog::log)
        .call("logInt", &EventLog::logInt)
        .call("logFloat", &EventLog::logFloat)
        .call("mark", &EventLog::mark);
}

void EventLog::log(std::string text) {
    ++calls_;
    Debug::logf("event: {} log {}", gameObject().path(), text);
}

void EventLog::logInt(int value) {
    ++calls_;
    Debug::logf("event: {} logInt {}", gameObject().path(), value);
}

void EventLog::logFloat(float value) {
    ++calls_;
    Debug::logf("event: {} logFloat {}", gameObject().path(), value);
}

void EventLog::mark() {
    ++calls_;
    Debug::logf("event: {} mark", gameObject().path());
}

}  // namespace tricklet
