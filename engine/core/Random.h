#pragma once
#include <cstdint>

namespace engine {

// A random sequence of its own: the same seed gives the same numbers on every machine. For
// content that must not change with whatever else draws in between (a level laid out while the
// player plays), next to the game's shared source below.
class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 0) { Seed(seed); }
    void Seed(uint64_t seed) { state_ = seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull; }
    // [min, max) for whole numbers, as level code that indexes lists expects.
    int Range(int min, int maxExclusive);
    // [min, max] for floats.
    float Range(float min, float max);
    float value();  // [0, 1]
    uint64_t Next();

private:
    friend class Random;
    uint64_t state_ = 0;
};

// The game's one shared random source, seeded once (headless runs default to a fixed seed, so a
// script plays the same way every time).
class Random {
public:
    static void Seed(uint64_t seed) { stream_.Seed(seed); }
    static int Range(int min, int maxExclusive) { return stream_.Range(min, maxExclusive); }
    static float Range(float min, float max) { return stream_.Range(min, max); }
    static float value() { return stream_.value(); }
    // A seed for a stream of its own, drawn from this source.
    static uint64_t NextSeed() { return stream_.Next(); }

private:
    static RandomStream Initial() {
        RandomStream s;
        s.state_ = 0x9E3779B97F4A7C15ull;
        return s;
    }
    static inline RandomStream stream_ = Initial();
};

}  // namespace engine
