/*
 * Draws numbers from four 32-bit words of state filled from one seed. Integers, floats, points and
 * rotations all come from NextU32, which advances that state, so one extra draw shifts every later
 * result. The static helpers share a single generator without a lock, so threads must not call
 * them at the same time.
 */
#include "engine/core/random.h"

#include <cmath>
#include <random>

namespace engine {
namespace {
uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
// Advances z through the reference, so four calls in a row give Seed four different words, even
// from seed 0.
uint32_t SplitMix(uint32_t& z) {
    z += 0x9E3779B9u;
    uint32_t r = z;
    r = (r ^ (r >> 16)) * 0x85EBCA6Bu;
    r = (r ^ (r >> 13)) * 0xC2B2AE35u;
    return r ^ (r >> 16);
}
}  // namespace

void RandomGenerator::Seed(uint32_t seed) {
    uint32_t z = seed;
    for (uint32_t& s : s_) s = SplitMix(z);
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

void RandomGenerator::SetState(const std::array<uint32_t, 4>& state) {
    for (size_t i = 0; i < 4; ++i) s_[i] = state[i];
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;  // the all-zero state never leaves zero
}

uint32_t RandomGenerator::NextU32() {  // xoshiro128**
    uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

float RandomGenerator::Value() {
    // Keeps the top 24 bits, which a float holds exactly; the largest, 16777215, divides to
    // exactly 1.
    return static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1);
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // 64 bits, because two ints can lie further apart than an int can hold. For Range(-2, 3) the
    // span is 5, and a draw of 7 gives -2 + 2 = 0.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(NextU32() % span));
}

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

RandomGenerator& Random::generator() {
    static RandomGenerator gen;
    return gen;
}

void Random::InitState(uint32_t seed) {
    generator().Seed(seed);
}
uint32_t Random::SystemSeed() {
    std::random_device entropy;
    return entropy();
}
float Random::value() {
    return generator().Value();
}
int Random::Range(int minInclusive, int maxExclusive) {
    return generator().Range(minInclusive, maxExclusive);
}
float Random::Range(float minInclusive, float maxInclusive) {
    return generator().Range(minInclusive, maxInclusive);
}

Vector3 Random::onUnitSphere() {
    // Equal steps in z cut equal areas from a sphere, so a uniform z does not crowd the poles.
    float z = Range(-1.0f, 1.0f);
    float a = Range(0.0f, 2.0f * math::Pi);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

Vector3 Random::insideUnitSphere() {
    // Volume grows with the cube of the radius, so the cube root spreads points evenly: 0.125
    // gives radius 0.5.
    return onUnitSphere() * std::cbrt(value());
}

Vector2 Random::insideUnitCircle() {
    float a = Range(0.0f, 2.0f * math::Pi);
    // Area grows with the square of the radius, hence the root: 0.25 gives radius 0.5.
    float r = std::sqrt(value());
    return {r * std::cos(a), r * std::sin(a)};
}

Quaternion Random::rotation() {
    return math::Euler(Range(0.0f, 360.0f), Range(0.0f, 360.0f), Range(0.0f, 360.0f));
}

}  // namespace engine
