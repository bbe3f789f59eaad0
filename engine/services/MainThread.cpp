#include "engine/services/MainThread.h"

#include "engine/core/Debug.h"

namespace tricklet {

void MainThread::post(std::function<void()> fn) {
    Engine* engine = Engine::tryCurrent();
    if (!engine) {
        Debug::log("MainThread: no engine is running; a service notification was dropped");
        return;
    }
    engine->system<MainThread>().queue_.push_back(std::move(fn));
}

void MainThread::ensure() {
    if (Engine* engine = Engine::tryCurrent()) engine->system<MainThread>();
}

void MainThread::tick() {
    // Handlers may post more; those wait for the next frame, so a chatty service cannot
    // keep one frame from ending.
    std::vector<std::function<void()>> now;
    now.swap(queue_);
    for (auto& fn : now) fn();
}

}  // namespace tricklet
