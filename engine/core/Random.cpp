/*
 * Produces a repeatable number sequence from 64 bits of state; the ranged draws take one Next()
 * apiece.
 */
#include "engine/core/Random.h"

namespace engine {

// splitmix64: small, fast, and the same sequence on every machine.
uint64_t RandomStream::Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int RandomStream::Range(int min, int maxExclusive) {
    // An empty or reversed range returns min without advancing the sequence.
    if (maxExclusive <= min) return min;
    return min + static_cast<int>(Next() % static_cast<uint64_t>(maxExclusive - min));
}

float RandomStream::value() {
    // The top 24 bits fit a float exactly, so the result stays just under 1.
    return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24);
}

float RandomStream::Range(float min, float max) { return min + (max - min) * value(); }

}  // namespace engine
