#include "game/scenes/map_terrain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"

using namespace engine;

namespace game {

namespace {
constexpr uint32_t kNoiseSeed = 20261223u;
constexpr int kLattice = 64;
constexpr float kRoadShoulder = 10.0f;  // units over which a road blends into the hills
constexpr float kRimHeight = 45.0f;

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Value noise on a fixed lattice (wrapping, so any coordinate works).
class Noise {
public:
    Noise() : values_(kLattice * kLattice) {
        RandomGenerator random(kNoiseSeed);
        for (float& v : values_) v = random.Value() * 2 - 1;
    }
    float At(float x, float z) const {
        const float fx0 = std::floor(x), fz0 = std::floor(z);
        const int x0 = static_cast<int>(fx0), z0 = static_cast<int>(fz0);
        const float fx = Smooth(x - fx0), fz = Smooth(z - fz0);
        auto v = [&](int i, int j) {
            i = ((i % kLattice) + kLattice) % kLattice;
            j = ((j % kLattice) + kLattice) % kLattice;
            return values_[static_cast<size_t>(j * kLattice + i)];
        };
        const float a = v(x0, z0) + (v(x0 + 1, z0) - v(x0, z0)) * fx;
        const float b = v(x0, z0 + 1) + (v(x0 + 1, z0 + 1) - v(x0, z0 + 1)) * fx;
        return a + (b - a) * fz;
    }
    float Fractal(float x, float z, int octaves) const {
        float sum = 0, amplitude = 1, total = 0;
        for (int o = 0; o < octaves; ++o) {
            sum += At(x, z) * amplitude;
            total += amplitude;
            x = x * 2 + 17.3f;
            z = z * 2 - 5.1f;
            amplitude *= 0.5f;
        }
        return sum / total;
    }

private:
    std::vector<float> values_;
};

const Noise& TheNoise() {
    static const Noise noise;
    return noise;
}

// Distance from p to the segment ab and how far along it (0 ... 1) the nearest point lies.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b, float& along) {
    const Vector2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    along = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * along));
}

float Hill(float x, float z, Vector2 centre, float radius, float height) {
    const float d = glm::length(Vector2(x, z) - centre) / radius;
    return d >= 1 ? 0 : height * 0.5f * (1 + std::cos(d * math::Pi));
}
}  // namespace

MapTerrain::MapTerrain() {
    // Sprint: straight north from the start field through the hills.
    roads_.push_back({{0, 20}, {0, 235}, kStartFieldHeight, 4.0f, 14});
    // Hill climb: up the eastern hill to its top.
    roads_.push_back({{150, -40}, {150, 105}, kStartFieldHeight + 1, 17.0f, 14});
    // The road from the start field to the hill's foot and to the west road.
    roads_.push_back({{30, -20}, {150, -40}, kStartFieldHeight, kStartFieldHeight + 1, 12});
    roads_.push_back({{-30, -30}, {-70, -60}, kStartFieldHeight, kStartFieldHeight, 12});
    // West: over the trench to the far field.
    roads_.push_back({{-70, -60}, {-245, -60}, kStartFieldHeight, kStartFieldHeight, 14});

    const int samples = static_cast<int>(kSize / kCellSize) + 1;
    field_ = HeightField(samples, samples, kCellSize);
    for (int z = 0; z < samples; ++z) {
        for (int x = 0; x < samples; ++x) {
            const Vector3 p = field_.SamplePosition(x, z);
            field_.Set(x, z, Shaped(p.x, p.z));
        }
    }
}

float MapTerrain::Natural(float x, float z) const {
    const Noise& n = TheNoise();
    // Broad swells only: small bumps at speed throw vehicles over.
    float h = n.Fractal(x / 140.0f, z / 140.0f, 3) * 12.0f + 5.0f;
    h += Hill(x, z, {150, 150}, 95, 16);    // the eastern hill, climbed by its road
    h += Hill(x, z, {-170, 170}, 80, 22);   // the north-western peak
    h += Hill(x, z, {-160, -190}, 60, 12);  // southern knoll
    h -= Hill(x, z, {120, -170}, 55, 9);    // a hollow in the south-east
    const float rim = std::max(std::abs(x), std::abs(z));
    if (rim > kRimStart) h += std::pow((rim - kRimStart) / (kSize / 2 - kRimStart), 2.0f) * kRimHeight;
    return h;
}

float MapTerrain::PavedShare(float x, float z) const {
    const Vector2 p(x, z);
    // The start field is a meadow with a gravel ring round its middle.
    const float ring = std::abs(glm::length(p) - kStartFieldRadius * 0.5f);
    float share = 1 - Smooth((ring - 3) / 3);
    for (const MapRoad& road : roads_) {
        float along = 0;
        const float d = SegmentDistance(p, road.from, road.to, along);
        share = std::max(share, 1 - Smooth((d - road.width / 2) / kRoadShoulder));
    }
    return std::clamp(share, 0.0f, 1.0f);
}

float MapTerrain::Shaped(float x, float z) const {
    float h = Natural(x, z);
    const Vector2 p(x, z);
    // The start field.
    const float field = 1 - Smooth((glm::length(p) - kStartFieldRadius) / kRoadShoulder);
    h += (kStartFieldHeight - h) * field;
    // Roads, level across and straight along.
    for (const MapRoad& road : roads_) {
        float along = 0;
        const float d = SegmentDistance(p, road.from, road.to, along);
        const float onRoad = 1 - Smooth((d - road.width / 2) / kRoadShoulder);
        const float level = road.fromHeight + (road.toHeight - road.fromHeight) * along;
        h += (level - h) * onRoad;
    }
    // The trench across the western road, with steep sides.
    if (x > kTrenchFromX - 4 && x < kTrenchToX + 4 && std::abs(z + 60) < 30) {
        const float inside = std::min(x - (kTrenchFromX - 4), (kTrenchToX + 4) - x) / 4.0f;
        const float across = (30 - std::abs(z + 60)) / 6.0f;
        h += (kTrenchDepth - h) * Smooth(inside) * Smooth(across);
    }
    return h;
}

}  // namespace game
