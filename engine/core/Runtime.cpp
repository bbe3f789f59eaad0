#include "engine/core/Runtime.h"

namespace tricklet {

namespace {
Runtime* g_current = nullptr;
thread_local Runtime* t_bound = nullptr;
unsigned long long g_made = 0;
std::atomic<size_t> g_typeIds{0};
}  // namespace

Runtime::Runtime() : previous_(g_current), serial_(++g_made), linked_(true) {
    g_current = this;
}

Runtime::Runtime(ProcessWide) : serial_(++g_made) {}

Runtime::~Runtime() {
    // The latest first: a service made after the store may still write to it as it goes.
    // What a destructor makes on the way out is torn down in its turn, and a destructor may
    // ask for state, so none is torn down under the lock.
    for (;;) {
        std::unique_ptr<Slot> last;
        {
            const std::lock_guard lock(guard_);
            if (slots_.empty()) break;
            const size_t id = slots_.back().first;
            last = std::move(slots_.back().second);
            slots_.pop_back();
            if (id < kTable)
                table_[id].store(nullptr, std::memory_order_release);
            else
                overflow_.erase(id);
        }
        last.reset();
    }
    if (linked_) g_current = previous_;
}

Runtime& Runtime::current() {
    if (t_bound) return *t_bound;
    if (g_current) return *g_current;
    // Never destroyed: code may still reach it from static destructors at exit.
    static Runtime* processWide = new Runtime(ProcessWide{});
    return *processWide;
}

bool Runtime::hosted() {
    return t_bound != nullptr || g_current != nullptr;
}

Runtime::ThreadScope::ThreadScope(Runtime& runtime) : previous_(t_bound) {
    t_bound = &runtime;
}

Runtime::ThreadScope::~ThreadScope() {
    t_bound = previous_;
}

size_t Runtime::nextTypeId() {
    return g_typeIds.fetch_add(1, std::memory_order_relaxed);
}

void* Runtime::find(size_t id) {
    if (id < kTable) return table_[id].load(std::memory_order_acquire);
    const std::lock_guard lock(guard_);
    auto it = overflow_.find(id);
    return it == overflow_.end() ? nullptr : it->second;
}

void* Runtime::add(size_t id, std::unique_ptr<Slot> slot) {
    std::unique_lock lock(guard_);
    // Another thread may have made it since this one looked.
    if (void* made = id < kTable ? table_[id].load(std::memory_order_acquire)
                                 : (overflow_.contains(id) ? overflow_[id] : nullptr)) {
        lock.unlock();
        slot.reset();
        return made;
    }
    void* value = slot->get();
    slots_.emplace_back(id, std::move(slot));
    if (id < kTable)
        table_[id].store(value, std::memory_order_release);
    else
        overflow_[id] = value;
    return value;
}

}  // namespace tricklet
