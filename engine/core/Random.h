#pragma once
#include <cstdint>
#include <random>

namespace tricklet {

// The game's only source of randomness; tests seed it so every run plays the same.
class Random {
  public:
    static void seed(uint64_t s);
    // A whole number from min up to, but not including, maxExclusive (min when the range is empty).
    static int range(int min, int maxExclusive);
    // A number from min to max, both ends included.
    static float range(float min, float max);
    // A number from 0 to 1, both ends included.
    static float value();

  private:
    static std::mt19937_64& engine();
};

}  // namespace tricklet
