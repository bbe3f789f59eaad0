#pragma once
#include <algorithm>
#include <cmath>

namespace tricklet {

// The wait before the next load after `attempt` failures in a row: 2, 4, 8, ... seconds,
// levelling off at 64 s so that a unit that failed for a while (a long time offline) is
// back within a minute once the network is.
inline float retryDelaySeconds(int attempt) {
    constexpr int kMaxExponent = 6;
    return static_cast<float>(std::pow(2.0, std::clamp(attempt, 0, kMaxExponent)));
}

}  // namespace tricklet
