#include "engine/core/Runtime.h"

namespace tricklet {

namespace {
Runtime* g_current = nullptr;
unsigned long long g_made = 0;
}  // namespace

Runtime::Runtime() : previous_(g_current), serial_(++g_made), linked_(true) {
    g_current = this;
}

Runtime::Runtime(ProcessWide) : serial_(++g_made) {}

Runtime::~Runtime() {
    // The latest first: a service made after the store may still write to it as it goes.
    // What a destructor makes on the way out is torn down in its turn.
    while (!slots_.empty()) {
        auto last = std::move(slots_.back());
        slots_.pop_back();
        index_.erase(last.first);
        last.second.reset();
    }
    if (linked_) g_current = previous_;
}

Runtime& Runtime::current() {
    if (g_current) return *g_current;
    // Never destroyed: code may still reach it from static destructors at exit.
    static Runtime* processWide = new Runtime(ProcessWide{});
    return *processWide;
}

bool Runtime::hosted() {
    return g_current != nullptr;
}

void* Runtime::find(std::type_index type) {
    auto it = index_.find(type);
    return it == index_.end() ? nullptr : it->second->get();
}

void Runtime::add(std::type_index type, std::unique_ptr<Slot> slot) {
    index_[type] = slot.get();
    slots_.emplace_back(type, std::move(slot));
}

}  // namespace tricklet
