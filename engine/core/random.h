#pragma once
// Seedable random numbers with results that do not depend on the standard library's
// distributions, so a seed replays the same battle on every machine.
#include <array>
#include <cstdint>

#include "engine/math/math.h"

namespace engine {

class RandomGenerator {
public:
    explicit RandomGenerator(uint32_t seed = 0x9E3779B9u) { Seed(seed); }
    void Seed(uint32_t seed);
    uint32_t NextU32();
    float Value();                                  // [0, 1]
    int Range(int minInclusive, int maxExclusive);  // min when max <= min
    float Range(float minInclusive, float maxInclusive);
    // The whole state, so a recorded run can start again from exactly this point.
    std::array<uint32_t, 4> State() const { return {s_[0], s_[1], s_[2], s_[3]}; }
    void SetState(const std::array<uint32_t, 4>& state);

private:
    uint32_t s_[4];
};

class Random {
public:
    static void InitState(uint32_t seed);
    // A seed from the system's entropy source, different at each launch.
    static uint32_t SystemSeed();
    static float value();
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Vector2 insideUnitCircle();
    static Quaternion rotation();
    static RandomGenerator& generator();
};

}  // namespace engine
