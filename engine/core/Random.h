#pragma once
#include <cstdint>

namespace engine {

// The game's one random source, seeded once (headless runs default to a fixed seed, so a
// script plays the same way every time).
class Random {
public:
    static void Seed(uint64_t seed);
    // [min, max) for whole numbers, as level code that indexes lists expects.
    static int Range(int min, int maxExclusive);
    // [min, max] for floats.
    static float Range(float min, float max);
    static float value();  // [0, 1]

private:
    static uint64_t Next();
    static inline uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

}  // namespace engine
