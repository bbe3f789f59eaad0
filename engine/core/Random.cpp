#include "engine/core/Random.h"

#include "engine/core/Runtime.h"

namespace tricklet {

namespace {
struct RandomState {
    std::mt19937_64 engine{0x7A1C4E7u};
};
}  // namespace

std::mt19937_64& Random::engine() {
    return Runtime::current().state<RandomState>().engine;
}

void Random::seed(uint64_t s) {
    engine().seed(s);
}

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Modulo of a 64-bit draw: the bias over ranges this small is far below anything a player sees.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<int64_t>(engine()() % span));
}

float Random::range(float min, float max) {
    const double unit =
        static_cast<double>(engine()() >> 11) / static_cast<double>((1ull << 53) - 1);
    return static_cast<float>(min + (max - min) * unit);
}

float Random::value() {
    return range(0.f, 1.f);
}

}  // namespace tricklet
