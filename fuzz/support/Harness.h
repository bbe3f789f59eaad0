#pragma once
// What the harnesses share: the input as text, and the engine a content parser expects.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace tricklet::fuzz {

inline std::string_view text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// One engine on the shipped content for the whole run, so includes and controller files
// that an input names resolve as they would in the game.
// The log stays quiet: millions of inputs would bury a finding under their messages.
inline Engine& engine() {
    static auto e = [] {
        Debug::setSink([](const LogLine&) {});
        return std::make_unique<Engine>(Engine::Config{TRICKLET_CONTENT_DIR});
    }();
    return *e;
}

}  // namespace tricklet::fuzz
